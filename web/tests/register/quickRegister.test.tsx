import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useChartStore } from '../../src/storage/chartStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { useWorkspaceStore } from '../../src/storage/workspaceStore';
import { QuickRegister } from '../../src/views/register/QuickRegister';
import { flushed, freshRegister, seed, settled, storedRecord, tagged } from './viewSetup';

beforeEach(freshRegister);
afterEach(() => vi.restoreAllMocks());

const cardNames = () =>
  within(screen.getByRole('list', { name: '登録リスト' }))
    .getAllByRole('listitem')
    .map((card) => (within(card).getAllByRole('textbox')[0] as HTMLInputElement).value);

async function showRegister(records: Parameters<typeof seed>[0]) {
  await seed(records);
  render(<QuickRegister />);
  await settled();
}

describe('the card list', () => {
  /** Gives the list a browser's geometry (450 px shown, 230 px a card) and scrolls it to `top`. */
  const scrollList = (top: number) => {
    const list = screen.getByRole('list', { name: '登録リスト' });
    Object.defineProperties(list, {
      scrollTop: { configurable: true, value: top },
      clientHeight: { configurable: true, value: 450 },
      scrollHeight: { configurable: true, get: () => within(list).getAllByRole('listitem').length * 230 },
    });
    fireEvent.scroll(list);
  };

  it('draws three cards, three more when scrolled near its end, and starts again on a new search', async () => {
    await showRegister(Array.from({ length: 8 }, (_, i) => tagged(`c${i}`, ['甲', '甲'], { name: `顧客${i}`, createdAt: i })));
    expect(cardNames()).toEqual(['顧客7', '顧客6', '顧客5']);
    scrollList(30); // 210 px left below: not yet
    expect(cardNames()).toHaveLength(3);
    scrollList(60);
    expect(cardNames()).toEqual(['顧客7', '顧客6', '顧客5', '顧客4', '顧客3', '顧客2']);
    scrollList(0);
    fireEvent.change(screen.getByLabelText('名簿を検索'), { target: { value: '顧客' } });
    expect(cardNames()).toEqual(['顧客7', '顧客6', '顧客5']);
  });

  it('keeps its cards through a search that finds nobody and fills the same cards when one finds someone again', async () => {
    await showRegister(Array.from({ length: 4 }, (_, i) => tagged(`c${i}`, ['甲', '甲'], { name: `顧客${i}`, createdAt: i })));
    const cards = within(screen.getByRole('list', { name: '登録リスト' })).getAllByRole('listitem');
    const search = screen.getByLabelText('名簿を検索');
    fireEvent.change(search, { target: { value: '該当なし' } });
    expect(screen.queryByRole('list', { name: '登録リスト' })).toBeNull();
    expect(screen.getByText('条件に一致する登録がありません。')).toBeTruthy();
    fireEvent.change(search, { target: { value: '顧客' } });
    expect(cardNames()).toEqual(['顧客3', '顧客2', '顧客1']);
    const again = within(screen.getByRole('list', { name: '登録リスト' })).getAllByRole('listitem');
    expect(again.every((card, i) => card === cards[i])).toBe(true);
  });

  it('draws more while the end of the list is in view, as with cards too short to scroll', async () => {
    // The browser reports the end of the list in view after each layout, as long as it is.
    const watched: ((entries: { isIntersecting: boolean }[]) => void)[] = [];
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(private callback: (entries: { isIntersecting: boolean }[]) => void) {}
        observe() {
          watched.push(this.callback);
        }
        disconnect() {
          watched.splice(watched.indexOf(this.callback), 1);
        }
      },
    );
    try {
      await showRegister(Array.from({ length: 8 }, (_, i) => tagged(`c${i}`, ['甲', '甲'], { name: `顧客${i}`, createdAt: i })));
      expect(cardNames()).toHaveLength(3);
      act(() => watched.forEach((report) => report([{ isIntersecting: false }])));
      expect(cardNames()).toHaveLength(3);
      act(() => watched.forEach((report) => report([{ isIntersecting: true }])));
      expect(cardNames()).toHaveLength(6);
      act(() => watched.forEach((report) => report([{ isIntersecting: true }])));
      expect(cardNames()).toHaveLength(8);
      expect(watched).toHaveLength(0); // everything drawn: nothing left to watch
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('quick register filters and order', () => {
  const clients = [
    tagged('a', ['甲', '乙'], { name: '青木', createdAt: 3, kanteiDates: ['2024-01-01'] }, [[], ['従旺格']]),
    tagged('b', ['乙', '甲'], { name: '石井', createdAt: 2, kanteiDates: ['2025-03-03'] }, [['従児格'], []]),
    tagged('c', ['甲', '甲'], { name: '上田', createdAt: 1, kanteiDates: [] }),
  ];

  it('filters by day stem and patterns under the chart’s school', async () => {
    await showRegister(clients);
    fireEvent.change(screen.getByLabelText('日干で絞り込み'), { target: { value: '甲' } });
    expect(cardNames()).toEqual(['青木', '上田']);
    act(() => useChartStore.getState().setSchool('shugakuin'));
    expect(cardNames()).toEqual(['石井', '上田']);
    fireEvent.change(screen.getByLabelText('日干で絞り込み'), { target: { value: '' } });
    fireEvent.click(screen.getByLabelText('特別な格・局あり'));
    expect(cardNames()).toEqual(['青木']);
    expect(screen.getByText('表示 1件')).toBeTruthy();
    // The chips follow the school too.
    expect(screen.getByText('✦ 従旺格')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('日干で絞り込み'), { target: { value: '丁' } });
    expect(screen.getByText('条件に一致する登録がありません。')).toBeTruthy();
  });

  it('orders by the chosen sort; never-read clients last by latest reading', async () => {
    await showRegister(clients);
    expect(cardNames()).toEqual(['青木', '石井', '上田']);
    fireEvent.change(screen.getByLabelText('並び替え'), { target: { value: 'oldest' } });
    expect(cardNames()).toEqual(['上田', '石井', '青木']);
    fireEvent.change(screen.getByLabelText('並び替え'), { target: { value: 'lastKantei' } });
    expect(cardNames()).toEqual(['石井', '青木', '上田']);
  });

  it('tells an empty register from an empty result', async () => {
    await showRegister([]);
    expect(screen.getByText('名簿はまだ空です。鑑定した命式を登録してみましょう。')).toBeTruthy();
  });
});

describe('a client card', () => {
  it('reads the birth data, the time or its absence, and the registration date', async () => {
    const createdAt = new Date(2024, 4, 1, 9).getTime();
    await showRegister([
      tagged('t', ['辛', '辛'], { name: '時刻あり', createdAt, birthtime: '07:05', gender: 'male' }),
      tagged('u', ['辛', '辛'], { name: '時刻なし', createdAt: createdAt - 1, birthtime: undefined }),
    ]);
    const [withTime, without] = screen.getAllByText(/^生年月日: /).map((p) => p.textContent);
    expect(withTime).toBe('生年月日: 1990-06-15 07:05・男性(登録: 2024/5/1)');
    expect(without).toBe('生年月日: 1990-06-15 （時刻不明）・女性(登録: 2024/5/1)');
  });

  it('arms delete on the press, disarms on leaving or when another card arms, removes on the second press', async () => {
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木', createdAt: 2 }), tagged('b', ['甲', '甲'], { name: '石井', createdAt: 1 })]);
    const a = screen.getByRole('button', { name: '青木 を削除' });
    const b = screen.getByRole('button', { name: '石井 を削除' });
    fireEvent.mouseDown(a);
    expect(a.textContent).toBe('本当に削除？');
    fireEvent.mouseLeave(a);
    expect(a.textContent).toBe('削除');
    fireEvent.mouseDown(a);
    fireEvent.mouseDown(b);
    expect([a.textContent, b.textContent]).toEqual(['削除', '本当に削除？']);
    fireEvent.mouseDown(b);
    await flushed();
    expect(cardNames()).toEqual(['青木']);
    expect(await storedRecord('b')).toBeUndefined();
  });

  it.each([
    ['an emptied name keeps the stored name', '   ', '青木'],
    ['a name is trimmed and cut to 100 characters', ` ${'長'.repeat(101)} `, '長'.repeat(100)],
  ])('%s', async (_, typed, expected) => {
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木' })]);
    const field = screen.getByLabelText('青木 の登録名');
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.blur(field);
    await flushed();
    expect((await storedRecord('a'))?.name).toBe(expected);
    expect(cardNames()).toEqual([expected]);
  });

  it('keeps a memo that could not be stored, and a name being typed, with their client while a search shows others', async () => {
    await showRegister([
      tagged('a', ['甲', '甲'], { name: '青木', memo: '', createdAt: 2 }),
      tagged('b', ['甲', '甲'], { name: '石井', memo: '石井さんのメモ', createdAt: 1 }),
    ]);
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValue(new Error('書き込めません'));
    const memo = screen.getByLabelText('青木 のメモ');
    fireEvent.change(memo, { target: { value: '保存できなかった下書き' } });
    fireEvent.blur(memo);
    await flushed();
    fireEvent.change(screen.getByLabelText('青木 の登録名'), { target: { value: '青木 途中' } });
    const search = screen.getByLabelText('名簿を検索');
    fireEvent.change(search, { target: { value: '石井' } });
    expect((screen.getByLabelText('石井 のメモ') as HTMLTextAreaElement).value).toBe('石井さんのメモ');
    expect(cardNames()).toEqual(['石井']);
    fireEvent.change(search, { target: { value: '' } });
    expect((screen.getByLabelText('青木 のメモ') as HTMLTextAreaElement).value).toBe('保存できなかった下書き');
    expect((screen.getByLabelText('石井 のメモ') as HTMLTextAreaElement).value).toBe('石井さんのメモ');
  });

  it('never stores an empty reading date from a cleared date field', async () => {
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木', kanteiDates: ['2024-01-01', '2024-02-02'] })]);
    const [first] = screen.getAllByLabelText(/回目:/) as HTMLInputElement[];
    const save = vi.spyOn(fallbackBackend, 'putCustomer');
    fireEvent.change(first, { target: { value: '' } });
    await flushed();
    expect(save).not.toHaveBeenCalled();
    expect(first.value).toBe('2024-01-01');
    fireEvent.change(first, { target: { value: '2024-01-09' } });
    await flushed();
    expect((await storedRecord('a'))?.kanteiDates).toEqual(['2024-01-09', '2024-02-02']);
  });

  it('keeps both of two quick edits (name then memo, two dates) made before the first is stored', async () => {
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木', memo: '', kanteiDates: ['2024-01-01', '2024-02-02'] })]);
    const name = screen.getByLabelText('青木 の登録名');
    fireEvent.change(name, { target: { value: '青木 真' } });
    fireEvent.blur(name);
    const memo = screen.getByLabelText('青木 のメモ');
    fireEvent.change(memo, { target: { value: '転職の相談' } });
    fireEvent.blur(memo);
    const [first, second] = screen.getAllByLabelText(/回目:/);
    fireEvent.change(first, { target: { value: '2024-01-10' } });
    fireEvent.change(second, { target: { value: '2024-02-20' } });
    await flushed();
    expect(await storedRecord('a')).toMatchObject({ name: '青木 真', memo: '転職の相談', kanteiDates: ['2024-01-10', '2024-02-20'] });
  });

  it('adds today’s date, removes a date while more than one remains', async () => {
    vi.useFakeTimers({ toFake: ['Date'], now: new Date(2025, 0, 7, 10) });
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木', kanteiDates: ['2024-01-01'] })]);
    expect(screen.queryByRole('button', { name: '1回目の鑑定日を削除' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '＋ 履歴を追加' }));
    fireEvent.click(screen.getByRole('button', { name: '＋ 履歴を追加' }));
    await flushed();
    expect((await storedRecord('a'))?.kanteiDates).toEqual(['2024-01-01', '2025-01-07', '2025-01-07']);
    fireEvent.click(screen.getByRole('button', { name: '1回目の鑑定日を削除' }));
    await flushed();
    expect((await storedRecord('a'))?.kanteiDates).toEqual(['2025-01-07', '2025-01-07']);
    vi.useRealTimers();
  });

  it('opens the client as the chart, linked, or hands it to the compatibility tab', async () => {
    await showRegister([tagged('a', ['甲', '甲'], { name: '青木', birthday: '1985-03-04', birthtime: undefined, gender: 'male' })]);
    fireEvent.click(screen.getByRole('button', { name: '相性お相手' }));
    expect(useWorkspaceStore.getState()).toMatchObject({
      activeTab: 'aisho',
      pendingPartner: { date: { year: 1985, month: 3, day: 4 }, gender: 'male', name: '青木' },
    });
    expect(useChartStore.getState().activeCustomerId).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '本人として開く' }));
    expect(useWorkspaceStore.getState().activeTab).toBe('meishiki');
    expect(useChartStore.getState()).toMatchObject({ activeCustomerId: 'a', input: { date: { year: 1985, month: 3, day: 4 }, name: '青木' } });
    expect(useChartStore.getState().input.time).toBeUndefined();
  });
});
