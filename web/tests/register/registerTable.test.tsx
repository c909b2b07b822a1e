import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useChartStore } from '../../src/storage/chartStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { useRegisterStore } from '../../src/storage/registerStore';
import { useWorkspaceStore } from '../../src/storage/workspaceStore';
import { RegisterTable } from '../../src/views/register/RegisterTable';
import { flushed, freshRegister, seed, settled, storedRecord, tagged } from './viewSetup';

beforeEach(freshRegister);
afterEach(() => vi.restoreAllMocks());

/** Lets the first frame pass: the rows are drawn after the table has been painted once. */
const painted = () => act(() => new Promise<void>((r) => requestAnimationFrame(() => setTimeout(r, 0))));

async function showTable(records: Parameters<typeof seed>[0]) {
  await seed(records);
  const view = render(<RegisterTable />);
  await settled();
  await painted();
  return view;
}

/** The drawn client rows (the spacer rows carry no cells). */
const bodyRows = (container: HTMLElement) => [...container.querySelectorAll('tbody tr')].filter((tr) => tr.querySelector('td'));
/** Opens a client's memo editor with a click on its text. */
function openMemo(name: string) {
  fireEvent.click(screen.getByRole('button', { name: `${name} のメモを編集` }));
  return screen.getByLabelText(`${name} のメモ`) as HTMLInputElement;
}
const firstCells = (container: HTMLElement) => bodyRows(container).map((tr) => tr.querySelector('td')!.textContent);

describe('the register table', () => {
  it('draws only the rows near the window of a large register, keeping the full scroll height', async () => {
    const many = Array.from({ length: 1000 }, (_, i) => tagged(`c${i}`, ['甲', '甲'], { name: `顧客${i}`, createdAt: i }));
    useRegisterStore.setState({ records: many, status: 'ready' });
    const { container } = render(<RegisterTable />);
    // The first frame holds the empty table at the height of all its rows.
    expect(bodyRows(container)).toHaveLength(0);
    expect((container.querySelector('tbody tr[aria-hidden="true"]') as HTMLElement).style.height).toBe(`${1000 * 44}px`);
    await painted();
    expect(bodyRows(container)).toHaveLength(17);
    const spacers = [...container.querySelectorAll('tbody tr[aria-hidden="true"]')] as HTMLElement[];
    expect(spacers.map((s) => s.style.height)).toEqual(['0px', `${(1000 - 17) * 44}px`]);
    // Newest first, as registered.
    expect(firstCells(container)[0]).toBe('顧客999');
    const scroller = container.querySelector('table')!.parentElement!;
    act(() => {
      scroller.scrollTop = 4400;
      fireEvent.scroll(scroller);
    });
    expect(bodyRows(container)).toHaveLength(117 - 96);
    expect(firstCells(container)[0]).toBe(`顧客${999 - 96}`);
    expect(screen.getByText('1000 / 1000 件')).toBeTruthy();
  });

  it('sorts by a header click, marks the sorted column and turns it round on a second click', async () => {
    const { container } = await showTable([
      tagged('a', ['癸', '癸'], { name: '青木', createdAt: 3 }),
      tagged('b', ['', ''], { name: '石井', createdAt: 2, nikkan: '' }),
      tagged('c', ['甲', '甲'], { name: '上田', createdAt: 1 }),
    ]);
    const headers = within(container.querySelector('thead')!).getAllByRole('button');
    expect(headers.map((h) => [h.textContent, h.title])).toEqual(
      ['氏名', '生年月日', '性別', '日干', '格・局', '鑑定回数', '最終鑑定日', '登録日 ▼'].map((t) => [t, 'クリックで並べ替え']),
    );
    fireEvent.click(screen.getByRole('button', { name: '日干' }));
    expect(screen.getByRole('button', { name: '日干 ▲' })).toBeTruthy();
    expect(screen.getByRole('button', { name: '登録日' })).toBeTruthy();
    expect(firstCells(container)).toEqual(['石井', '上田', '青木']);
    fireEvent.click(screen.getByRole('button', { name: '日干 ▲' }));
    expect(firstCells(container)).toEqual(['青木', '上田', '石井']);
  });

  it('filters and shows tags under the chart’s school, naming it under the table', async () => {
    const { container } = await showTable([
      tagged('a', ['甲', '乙'], { name: '青木', createdAt: 2 }, [[], ['従旺格', '一気格']]),
      tagged('b', ['乙', '甲'], { name: '石井', createdAt: 1 }),
    ]);
    expect(screen.getByText(/選択中の流派（高尾学館式（標準））/)).toBeTruthy();
    fireEvent.change(screen.getByLabelText('日干で絞り込み'), { target: { value: '甲' } });
    expect(firstCells(container)).toEqual(['青木']);
    act(() => useChartStore.getState().setSchool('shugakuin'));
    expect(firstCells(container)).toEqual(['石井']);
    expect(screen.getByText(/選択中の流派（朱学院式）/)).toBeTruthy();
    fireEvent.change(screen.getByLabelText('日干で絞り込み'), { target: { value: '' } });
    fireEvent.click(screen.getByLabelText('格・局ありのみ'));
    expect(firstCells(container)).toEqual(['青木']);
    expect(within(bodyRows(container)[0] as HTMLElement).getByText('従旺格・一気格')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('一覧を検索'), { target: { value: '誰もいない' } });
    expect(screen.getByText('該当する顧客がいません')).toBeTruthy();
    expect(screen.getByText('0 / 2 件')).toBeTruthy();
  });

  it('saves a memo on leaving only when it changed, and follows a memo changed elsewhere', async () => {
    await showTable([tagged('a', ['甲', '甲'], { name: '青木', memo: undefined })]);
    const save = vi.spyOn(fallbackBackend, 'putCustomer');
    let cell = openMemo('青木');
    fireEvent.focus(cell);
    fireEvent.blur(cell);
    cell = openMemo('青木');
    fireEvent.change(cell, { target: { value: '' } });
    fireEvent.blur(cell);
    await flushed();
    expect(save).not.toHaveBeenCalled();
    cell = openMemo('青木');
    fireEvent.change(cell, { target: { value: '次回は三月' } });
    fireEvent.blur(cell);
    await flushed();
    expect((await storedRecord('a'))?.memo).toBe('次回は三月');
    // Stored, the editor closes and the cell shows the memo as text.
    expect(screen.queryByLabelText('青木 のメモ')).toBeNull();
    expect(screen.getByRole('button', { name: '青木 のメモを編集' }).textContent).toBe('次回は三月');
    await act(() => useRegisterStore.getState().update('a', (r) => ({ ...r, memo: 'カードで直した' })));
    expect(screen.getByRole('button', { name: '青木 のメモを編集' }).textContent).toBe('カードで直した');
    expect(openMemo('青木').value).toBe('カードで直した');
  });

  it('keeps a memo that could not be stored in its cell and shows why', async () => {
    await showTable([tagged('a', ['甲', '甲'], { name: '青木', memo: '元のメモ' })]);
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('書き込めませんでした'));
    const cell = openMemo('青木');
    fireEvent.change(cell, { target: { value: '新しいメモ' } });
    fireEvent.blur(cell);
    await flushed();
    expect(cell.value).toBe('新しいメモ');
    expect(screen.getByRole('alert').textContent).toBe('書き込めませんでした');
  });

  it('opens, hands over and deletes (on the confirming press) from the row', async () => {
    await showTable([tagged('a', ['甲', '甲'], { name: '青木', birthday: '1970-01-02' })]);
    fireEvent.click(screen.getByRole('button', { name: '相性' }));
    expect(useWorkspaceStore.getState().pendingPartner?.date).toEqual({ year: 1970, month: 1, day: 2 });
    fireEvent.click(screen.getByRole('button', { name: '鑑定' }));
    expect(useChartStore.getState().activeCustomerId).toBe('a');
    expect(useWorkspaceStore.getState().activeTab).toBe('meishiki');
    fireEvent.click(screen.getByRole('button', { name: '削除' }));
    expect(await storedRecord('a')).toBeDefined();
    fireEvent.click(screen.getByRole('button', { name: '本当に削除？' }));
    await flushed();
    expect(await storedRecord('a')).toBeUndefined();
    expect(screen.getByText('該当する顧客がいません')).toBeTruthy();
  });

  it('a search that shows another client in a row leaves behind the armed delete and the open memo of the first', async () => {
    const { container } = await showTable([
      tagged('a', ['甲', '甲'], { name: '青木', memo: '青木さんのメモ', createdAt: 2 }),
      tagged('b', ['甲', '甲'], { name: '石井', memo: '', createdAt: 1 }),
    ]);
    const search = screen.getByLabelText('一覧を検索');
    const [first] = bodyRows(container);
    fireEvent.click(within(first as HTMLElement).getByRole('button', { name: '削除' }));
    fireEvent.change(openMemo('青木'), { target: { value: '書きかけ' } });
    fireEvent.change(search, { target: { value: '石井' } });
    expect(firstCells(container)).toEqual(['石井']);
    const row = bodyRows(container)[0] as HTMLElement;
    expect(within(row).queryByRole('button', { name: '本当に削除？' })).toBeNull();
    expect(within(row).getByRole('button', { name: '石井 のメモを編集' }).textContent).toBe('—');
    fireEvent.click(within(row).getByRole('button', { name: '削除' }));
    await flushed();
    expect(await storedRecord('b')).toBeDefined();
    // Nobody found, then everybody again: the rows come back.
    fireEvent.change(search, { target: { value: '該当なし' } });
    expect(screen.getByText('該当する顧客がいません')).toBeTruthy();
    fireEvent.change(search, { target: { value: '' } });
    expect(firstCells(container)).toEqual(['青木', '石井']);
  });

  it('shows the progress of the background tags', async () => {
    await showTable([]);
    act(() => useRegisterStore.setState({ migrating: { done: 25, total: 120 } }));
    expect(screen.getByText('流派タグを準備中… 25 / 120 件（バックグラウンド処理のため操作は継続できます）')).toBeTruthy();
  });
});
