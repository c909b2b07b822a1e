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

/** Lets scrolling pause long enough for the rows around the view to be drawn. */
const pause = () => act(() => new Promise<void>((r) => setTimeout(r, 200)));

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
    // Then the rows in view, and four more below once the table has been left alone for a moment.
    await painted();
    expect(bodyRows(container)).toHaveLength(13);
    await pause();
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
    // A jump draws the rows in view (100 … 112) alone, and the four more each side once scrolling
    // pauses; the browser's own event for the same scroll changes nothing.
    expect(bodyRows(container)).toHaveLength(113 - 100);
    expect(firstCells(container)[0]).toBe(`顧客${999 - 100}`);
    act(() => void fireEvent.scroll(scroller));
    expect(bodyRows(container)).toHaveLength(113 - 100);
    await pause();
    expect(bodyRows(container)).toHaveLength(117 - 96);
    expect(firstCells(container)[0]).toBe(`顧客${999 - 96}`);
    // A scroll within the drawn rows keeps the margin.
    act(() => {
      scroller.scrollTop = 4400 + 3 * 44;
      fireEvent.scroll(scroller);
    });
    expect(bodyRows(container)).toHaveLength(117 - 96);
    expect(firstCells(container)[0]).toBe(`顧客${999 - 99}`);
    expect(screen.getByText('1000 / 1000 件')).toBeTruthy();
  });

  /** A register of 1,000 drawn as a table, newest (顧客999) first, and its scroller moved to a row. */
  async function largeTable() {
    const many = Array.from({ length: 1000 }, (_, i) =>
      tagged(`c${i}`, ['甲', '甲'], { name: `顧客${i}`, createdAt: i, memo: i % 2 ? `メモ${i}` : undefined, birthday: `${1000 + i}-01-01`, birthtime: i % 3 ? undefined : '09:30' }),
    );
    useRegisterStore.setState({ records: many, status: 'ready' });
    const view = render(<RegisterTable />);
    await painted();
    const scroller = view.container.querySelector('table')!.parentElement!;
    /** Scrolls to a row; unless told not to, waits until the rows around the view are drawn too. */
    const scrollTo = async (row: number, settle = true) => {
      act(() => {
        scroller.scrollTop = row * 44;
        fireEvent.scroll(scroller);
      });
      if (settle) await pause();
    };
    return { ...view, scrollTo };
  }
  /** Each drawn row's cells as text, to compare with the client it should show. */
  const rowTexts = (container: HTMLElement) =>
    bodyRows(container).map((tr) => [...tr.querySelectorAll('td')].slice(0, 2).map((td) => td.textContent).join('|'));
  const expectedTexts = (numbers: number[]) => numbers.map((i) => `顧客${i}|${1000 + i}-01-01${i % 3 ? '' : '09:30'}`);

  it('reuses the drawn rows for the clients scrolled or sorted into view, each row showing its own client', async () => {
    const { container, scrollTo } = await largeTable();
    const before = bodyRows(container);
    // A jump to row 500: clients 499 down to 487 in view, in the first of the same row elements.
    await scrollTo(500, false);
    const jumped = Array.from({ length: 13 }, (_, i) => 499 - i);
    expect(rowTexts(container)).toEqual(expectedTexts(jumped));
    expect(bodyRows(container)).toEqual(before.slice(0, jumped.length));
    const memo = (tr: Element) => tr.querySelector('button')!.getAttribute('aria-label') + '=' + tr.querySelector('button')!.textContent;
    expect(bodyRows(container).map(memo)).toEqual(jumped.map((i) => `顧客${i} のメモを編集=${i % 2 ? `メモ${i}` : '—'}`));
    // Rows 496 … 516 once scrolling pauses; three rows further, the rows still in view keep their elements.
    await pause();
    const numbers = Array.from({ length: 21 }, (_, i) => 503 - i);
    expect(rowTexts(container)).toEqual(expectedTexts(numbers));
    const kept = bodyRows(container).slice(3);
    await scrollTo(503, false);
    expect(rowTexts(container)).toEqual(expectedTexts(numbers.map((i) => i - 3)));
    expect(bodyRows(container).slice(0, kept.length)).toEqual(kept);
    // Sorted by name (code units: 顧客0, 顧客1, 顧客10, 顧客100, …) at the same scroll position.
    fireEvent.click(screen.getByRole('button', { name: '氏名' }));
    const byName = Array.from({ length: 1000 }, (_, i) => i).sort((a, b) => (`顧客${a}` < `顧客${b}` ? -1 : 1));
    const sorted = expectedTexts(byName.slice(499, 499 + bodyRows(container).length));
    // The rows in view (drawn rows 4 … 16) at once; the four either side keep what they showed until
    // the order has stood for a moment.
    const texts = rowTexts(container);
    expect(texts.slice(4, 17)).toEqual(sorted.slice(4, 17));
    const shownBefore = new Set(expectedTexts(numbers.map((i) => i - 3)));
    expect([...texts.slice(0, 4), ...texts.slice(17)].every((text) => shownBefore.has(text))).toBe(true);
    await pause();
    expect(rowTexts(container)).toEqual(sorted);
  });

  it('after a search that found nobody, builds the rows in view at once and the rows below them once the list has settled', async () => {
    const { container } = await largeTable();
    await pause();
    const newest = (count: number) => Array.from({ length: count }, (_, i) => `顧客${999 - i}`);
    expect(firstCells(container)).toEqual(newest(17));
    const search = screen.getByLabelText('一覧を検索');
    fireEvent.change(search, { target: { value: '該当なし' } });
    expect(firstCells(container)).toEqual(['該当する顧客がいません']);
    fireEvent.change(search, { target: { value: '顧客' } });
    expect(firstCells(container)).toEqual(newest(13));
    await pause();
    expect(firstCells(container)).toEqual(newest(17));
  });

  it('keeps a row whose memo is being edited, with the typed text, while it is scrolled out of view, and saves it for its client', async () => {
    const { container, scrollTo } = await largeTable();
    const editor = openMemo('顧客998');
    fireEvent.focus(editor);
    fireEvent.change(editor, { target: { value: '書きかけ' } });
    await scrollTo(600);
    // Drawn in its place above the window; the other rows show the clients at row 596 on.
    expect(screen.getByLabelText('顧客998 のメモ')).toBe(editor);
    expect(editor.value).toBe('書きかけ');
    expect(firstCells(container)[0]).toBe('顧客998');
    expect(firstCells(container).slice(1, 3)).toEqual(['顧客403', '顧客402']);
    const spacers = [...container.querySelectorAll('tbody tr[aria-hidden="true"]')] as HTMLElement[];
    expect(spacers.map((s) => s.style.height)).toEqual(['44px', `${(596 - 2) * 44}px`, `${(1000 - 617) * 44}px`]);
    await scrollTo(0);
    expect(screen.getByLabelText('顧客998 のメモ')).toBe(editor);
    await scrollTo(600);
    fireEvent.blur(editor);
    await flushed();
    expect(useRegisterStore.getState().records.find((r) => r.id === 'c998')?.memo).toBe('書きかけ');
    // Saved and closed, the row is let go (the rows out of view follow the changed list a moment later).
    await pause();
    expect(firstCells(container)[0]).toBe('顧客403');
  });

  it('keeps the row holding the focus for its client, and never carries an armed delete to another client', async () => {
    const { container, scrollTo } = await largeTable();
    const row = bodyRows(container)[1];
    const open = within(row as HTMLElement).getByRole('button', { name: '鑑定' });
    fireEvent.focus(open);
    await scrollTo(300);
    expect(bodyRows(container)[0]).toBe(row);
    expect(firstCells(container).slice(0, 3)).toEqual(['顧客998', '顧客703', '顧客702']);
    fireEvent.blur(open);
    await scrollTo(301);
    expect(firstCells(container).slice(0, 2)).toEqual(['顧客702', '顧客701']);
    // Armed for 顧客702, then the row is given another client: it shows the plain button again.
    const remove = within(bodyRows(container)[0] as HTMLElement).getByRole('button', { name: '削除' });
    fireEvent.click(remove);
    expect(within(bodyRows(container)[0] as HTMLElement).getByRole('button', { name: '本当に削除？' })).toBeTruthy();
    await scrollTo(700);
    expect(firstCells(container)[0]).not.toBe('顧客702');
    expect(within(container).queryByRole('button', { name: '本当に削除？' })).toBeNull();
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

  it('gives a cut-off cell the whole text of the client its row shows as a tooltip once the pointer is over it', async () => {
    const { container } = await showTable([
      tagged('a', ['甲', '甲'], { name: '青木', memo: '青木さんのメモ', createdAt: 2 }, [['一気成象格', '日月併臨'], []]),
      tagged('b', ['甲', '甲'], { name: '石井', memo: '', createdAt: 1 }),
    ]);
    const tip = (part: (row: HTMLElement) => HTMLElement) => {
      const element = part(bodyRows(container)[0] as HTMLElement);
      fireEvent.pointerMove(element);
      return element.title;
    };
    const name = (row: HTMLElement) => row.querySelectorAll('td')[0];
    const patterns = (row: HTMLElement) => row.querySelectorAll('td')[4];
    const memo = (row: HTMLElement) => within(row).getAllByRole('button')[0];
    expect([tip(name), tip(patterns), tip(memo)]).toEqual(['青木', '一気成象格・日月併臨', '青木さんのメモ']);
    // The same elements for another client: its own texts, and none where it has nothing.
    fireEvent.change(screen.getByLabelText('一覧を検索'), { target: { value: '石井' } });
    expect([tip(name), tip(patterns), tip(memo)]).toEqual(['石井', '', '']);
  });

  it('shows the progress of the background tags', async () => {
    await showTable([]);
    act(() => useRegisterStore.setState({ migrating: { done: 25, total: 120 } }));
    expect(screen.getByText('流派タグを準備中… 25 / 120 件（バックグラウンド処理のため操作は継続できます）')).toBeTruthy();
  });
});
