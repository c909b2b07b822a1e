import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { computeBundle, yearFortuneRows, type ChartBundle, type ChartInput } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { mergeStoredPreferences, usePreferencesStore } from '../src/storage/preferencesStore';
import { FortunePanel } from '../src/views/fortune/FortunePanel';
import { visibleSpan } from '../src/views/fortune/HyakunenTable';
import { yearRowsOf } from '../src/views/fortune/hyakunen';
import { ClockContext, type Clock } from '../src/views/widgets/today';

const bundleOf = (date: ChartInput['date'], nenunStartYear = 2024): ChartBundle =>
  computeBundle({ ...DEFAULT_INPUT, date }, 'takao-standard', {}, 'standard', nenunStartYear).bundle!;
const DEFAULT_CHART = bundleOf({ year: 1990, month: 6, day: 15 });

const clockAt = (...parts: [number, number, number, number?, number?, number?]): Clock => {
  const [y, m, d, h = 12, min = 0, s = 0] = parts;
  return { now: () => new Date(y, m - 1, d, h, min, s) };
};

function show(bundle: ChartBundle, clock: Clock, view?: string) {
  const result = render(
    <ClockContext.Provider value={clock}>
      <FortunePanel bundle={bundle} />
    </ClockContext.Provider>,
  );
  if (view) fireEvent.click(screen.getByRole('tab', { name: view }));
  return result;
}

const text = (node: Element) => node.textContent ?? '';
// Body rows of the shown table, whether drawn as a table or as ARIA rows.
const bodyRows = () =>
  [...document.querySelectorAll<HTMLElement>('tbody tr, [role=row]')].filter(
    (row) => !row.querySelector('th, [role=columnheader]'),
  );
const cells = (row: Element) => [...row.children].map(text);

beforeEach(() => {
  act(() => {
    usePreferencesStore.getState().setAgeDisplayMode('man-nenrei');
    usePreferencesStore.getState().setPdfTheme('default');
    usePreferencesStore.getState().resetLabelOverrides();
  });
});
afterEach(() => vi.useRealTimers());

describe('運勢 switcher and 大運', () => {
  it('offers the five views and starts at 大運 with the summary, the カケ pill and one row per cycle', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 15));
    const tabs = within(screen.getByRole('tablist', { name: '運勢の期間切り替え' })).getAllByRole('tab');
    expect(tabs.map(text)).toEqual(['大運', '年運', '100年運', '月運', '日運']);
    expect(tabs.map((t) => t.getAttribute('aria-selected'))).toEqual(['true', 'false', 'false', 'false', 'false']);

    const summary = text(document.querySelector('dl')!);
    expect(summary).toBe('順逆: 逆行立運: 3歳初旬前（0–2歳）: 壬午（月柱）大運天中殺カケ: カケ上がり');
    expect(within(screen.getByRole('list', { name: 'カケの判定' })).getAllByRole('listitem').map(text)).toEqual([
      '初旬⇔日柱 納音',
    ]);
    const rows = bodyRows();
    expect(rows.map((r) => cells(r).slice(0, 2).join(' '))).toEqual([
      '3〜12歳 辛巳', '13〜22歳 庚辰', '23〜32歳 己卯', '33〜42歳 戊寅', '43〜52歳 丁丑',
      '53〜62歳 丙子', '63〜72歳 乙亥', '73〜82歳 甲戌', '83〜92歳 癸酉', '93〜102歳 壬申',
    ]);
    expect(cells(rows[0]).slice(2, 4)).toEqual(['貫索星', '天極星']);
    expect(rows.map((r) => cells(r)[4])).toEqual(['—', '—', '大運天中殺', '大運天中殺', '—', '—', '—', '—', '—', '—']);
    expect(rows[2].className).toContain('rose');
  });

  it('names stars by the reader’s own labels', () => {
    act(() => usePreferencesStore.getState().setLabelOverride('star:貫索星', '守りの星'));
    show(DEFAULT_CHART, clockAt(2025, 6, 15));
    expect(cells(bodyRows()[0])[2]).toBe('守りの星');
  });
});

describe('年運', () => {
  it('shows the 2025 row with its relations and marks this year even when it is void', () => {
    show(DEFAULT_CHART, clockAt(2034, 3, 1), '年運');
    const rows = bodyRows();
    const row2025 = rows.find((r) => cells(r)[0].startsWith('2025年'))!;
    expect(cells(row2025)).toEqual(['2025年', '35歳', '乙巳', '禄存星', '天極星', '—', '干合天剋地冲']);
    const chips = [...row2025.lastElementChild!.querySelectorAll('span[title]')];
    expect(chips.map((c) => c.className.includes('rose'))).toEqual([false, true]);

    const row2034 = rows.find((r) => cells(r)[0].startsWith('2034年'))!;
    expect(cells(row2034)[0]).toBe('2034年今年');
    expect(cells(row2034)[5]).toBe('年運天中殺');
    expect(row2034.className).toContain('indigo');
    expect(row2034.className).not.toContain('rose');
  });
});

describe('ages by the chosen basis', () => {
  // 1990-06-15 was born after 立春 (solar year 1990); 1990-01-20 before it (solar year 1989).
  const cases = [
    { birth: { year: 1990, month: 6, day: 15 }, mode: 'man-nenrei', age2025: '35歳' },
    { birth: { year: 1990, month: 6, day: 15 }, mode: 'setsuiri', age2025: '35歳' },
    { birth: { year: 1990, month: 6, day: 15 }, mode: 'kazoedoshi', age2025: '36歳' },
    { birth: { year: 1990, month: 1, day: 20 }, mode: 'man-nenrei', age2025: '35歳' },
    { birth: { year: 1990, month: 1, day: 20 }, mode: 'setsuiri', age2025: '36歳' },
    { birth: { year: 1990, month: 1, day: 20 }, mode: 'kazoedoshi', age2025: '36歳' },
  ] as const;
  it.each(cases)('$birth.month/$birth.day under $mode gives $age2025 in 2025', ({ birth, mode, age2025 }) => {
    act(() => usePreferencesStore.getState().setAgeDisplayMode(mode));
    show(bundleOf(birth), clockAt(2025, 6, 15), '年運');
    const row = bodyRows().find((r) => cells(r)[0].startsWith('2025年'))!;
    expect(cells(row)[1]).toBe(age2025);
  });

  it('never shows an age below zero in the year before a birth between 1 January and 立春', () => {
    const early = bundleOf({ year: 1990, month: 1, day: 20 });
    const firstRowAges = (['man-nenrei', 'kazoedoshi', 'setsuiri'] as const).map((mode) => {
      act(() => usePreferencesStore.getState().setAgeDisplayMode(mode));
      const { unmount } = show(early, clockAt(2025, 6, 15), '100年運');
      const [first, second] = bodyRows().map((r) => cells(r).slice(1, 3).join(' '));
      unmount();
      return [first, second];
    });
    expect(firstRowAges).toEqual([
      ['1989年 —', '1990年 0歳'],
      ['1989年 —', '1990年 1歳'],
      ['1989年 0歳', '1990年 1歳'],
    ]);
  });

  it('re-renders every age column when the basis changes, and reads an unknown basis as 満年齢', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 15), '100年運');
    const ageOf2025 = () => cells(bodyRows().find((r) => cells(r)[1].startsWith('2025年'))!)[2];
    expect(ageOf2025()).toBe('35歳');
    act(() => usePreferencesStore.getState().setAgeDisplayMode('kazoedoshi'));
    expect(ageOf2025()).toBe('36歳');
    expect(screen.getByText(/100年運表/).textContent).toBe('100年運表（節年基準・年齢表示: 数え年）— 大運逆行・立運 3歳');
    act(() => usePreferencesStore.setState(mergeStoredPreferences({ ageDisplayMode: 'old-basis' })));
    expect(ageOf2025()).toBe('35歳');
    expect(screen.getByText(/100年運表/).textContent).toContain('年齢表示: 満年齢');
  });
});

describe('100年運', () => {
  it('draws 101 rows with the governing cycle at the top of each span and the void bar on 23–42', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 15), '100年運');
    const rows = bodyRows();
    expect(rows).toHaveLength(101);
    const boundaries = rows.flatMap((r, age) => (cells(r)[0] ? [[age, cells(r)[0]]] : []));
    expect(boundaries).toEqual([
      [0, '壬午初旬前'], [3, '辛巳3歳〜'], [13, '庚辰13歳〜'], [23, '己卯23歳〜大運天中殺'],
      [33, '戊寅33歳〜大運天中殺'], [43, '丁丑43歳〜'], [53, '丙子53歳〜'], [63, '乙亥63歳〜'],
      [73, '甲戌73歳〜'], [83, '癸酉83歳〜'], [93, '壬申93歳〜'],
    ]);
    const barred = rows.flatMap((r, age) => (r.querySelector('[data-void-cycle]') ? [age] : []));
    expect(barred).toEqual(Array.from({ length: 20 }, (_, i) => 23 + i));
  });

  // Against 1990-06-15 each birth moves the cycle boundaries, the void cycles and this year's row,
  // and changes the number of chips in most rows: the rows written over the old chart must read
  // as a fresh table of the new one, marks and all.
  // Markup with each element's attributes in name order (a mark taken off and set again comes
  // last); of the spare chips a row keeps hidden from a chart that had more, only their (empty) text.
  const canonical = (node: Node): string => {
    if (!(node instanceof Element)) return node.textContent ?? '';
    if (node.classList.contains('hidden')) return node.textContent ?? '';
    const attributes = [...node.attributes].map((a) => `${a.name}="${a.value}"`).sort();
    return `<${node.tagName} ${attributes.join(' ')}>${[...node.childNodes].map(canonical).join('')}</${node.tagName}>`;
  };
  const births = [
    { year: 1985, month: 11, day: 15 },
    { year: 1972, month: 2, day: 3 },
    { year: 2001, month: 8, day: 30 },
  ];
  it.each(births)('draws every row over the old chart as a fresh table of $year-$month-$day does', (date) => {
    const other = bundleOf(date);
    const clock = clockAt(2025, 6, 15);
    const rowsDrawn = () => bodyRows().map(canonical);
    const fresh = show(other, clock, '100年運');
    const expected = rowsDrawn();
    fresh.unmount();

    const { rerender } = show(DEFAULT_CHART, clock, '100年運');
    rerender(
      <ClockContext.Provider value={clock}>
        <FortunePanel bundle={other} />
      </ClockContext.Provider>,
    );
    expect(rowsDrawn()).toEqual(expected);
  });

  // setsunen 1990: the table covers the years 1990–2090.
  const edges = [
    { year: 1989, jump: false, badgeRow: -1 },
    { year: 1990, jump: true, badgeRow: 0 },
    { year: 2090, jump: true, badgeRow: 100 },
    { year: 2091, jump: false, badgeRow: -1 },
  ];
  it.each(edges)('in $year the jump is offered: $jump, this year is row $badgeRow', ({ year, jump, badgeRow }) => {
    show(DEFAULT_CHART, clockAt(year, 6, 1), '100年運');
    expect(!!screen.queryByRole('button', { name: '今年へジャンプ' })).toBe(jump);
    const rows = bodyRows();
    expect(rows.findIndex((r) => cells(r)[1].endsWith('今年'))).toBe(badgeRow);
    expect(rows.findIndex((r) => r.hasAttribute('data-current-year'))).toBe(badgeRow);
  });

  it('scrolls its own box so that this year’s row is centred', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 1), '100年運');
    const box = bodyRows()[35].closest<HTMLElement>('.overflow-auto')!;
    Object.defineProperty(box, 'clientHeight', { value: 600 });
    const scrollTo = vi.fn();
    box.scrollTo = scrollTo as unknown as typeof box.scrollTo;
    fireEvent.click(screen.getByRole('button', { name: '今年へジャンプ' }));
    // Row 35 (2025) of equal 44-pixel rows: its middle at 35·44 + 22, less half the box.
    expect(scrollTo).toHaveBeenCalledWith({ top: 35 * 44 + 22 - 300, behavior: 'smooth' });
  });

  it('gives the same rows however the views of the box overlap as the chart’s table computed at once', () => {
    const early = bundleOf({ year: 1990, month: 1, day: 20 }).meishiki;
    const whole = yearFortuneRows(early, early.koyomi.setsunen, 101);
    const rows = yearRowsOf(early, 101);
    const views = [[40, 55], [30, 45], [50, 70], [0, 3], [2, 100], [100, 100], [0, 100]] as const;
    for (const [first, last] of views) {
      expect(rows.slice(first, last).map((r) => [r.at.year, r.startAge, r.kanshi])).toEqual(
        whole.slice(first, last + 1).map((r) => [r.at.year, r.startAge, r.kanshi]),
      );
    }
    expect(rows.slice(0, 100)).toEqual(whole);
  });

  it('draws only the rows near the view of a measured box, keeping every row’s place', () => {
    expect(visibleSpan(0, 0, 101)).toEqual({ first: 0, last: 100 });
    expect(visibleSpan(0, 440, 101)).toEqual({ first: 0, last: 13 });
    expect(visibleSpan(44 * 50, 440, 101)).toEqual({ first: 47, last: 63 });
    expect(visibleSpan(44 * 95, 440, 101)).toEqual({ first: 92, last: 100 });
  });
});

describe('月運 and 日運 against today', () => {
  it('marks the current month with the accent, dims the months before it and condenses each month', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 15), '月運');
    const cards = [...document.querySelectorAll('ol > li')] as HTMLElement[];
    expect(cards).toHaveLength(12);
    expect(cards.map((c) => c.hasAttribute('data-current-month'))).toEqual(cards.map((_, i) => i === 5));
    expect(cards.map((c) => c.className.includes('opacity-60'))).toEqual(cards.map((_, i) => i < 5));
    expect(cards[5].className).toContain('ring-amber-400');
    expect(text(cards[5])).toContain('今月の運気');
    expect(text(cards[5])).toContain('⚠ 刑（年支）');
    expect(text(cards[0])).toMatch(/^1月丁丑/);
  });

  it('falls back to the default accent for a stored theme id it does not know', () => {
    act(() => usePreferencesStore.setState(mergeStoredPreferences({ pdfTheme: 'sunset-orange' })));
    show(DEFAULT_CHART, clockAt(2025, 6, 15), '月運');
    expect(document.querySelector('[data-current-month]')!.className).toContain('ring-amber-400');
    fireEvent.click(screen.getByRole('tab', { name: '日運' }));
    expect(document.querySelector('[data-today]')!.className).toContain('ring-amber-400');
    act(() => usePreferencesStore.getState().setPdfTheme('mystic-purple'));
    expect(document.querySelector('[data-today]')!.className).toContain('ring-violet-500');
  });

  it('reads seven days from today, each with its short reading', () => {
    show(DEFAULT_CHART, clockAt(2025, 6, 15), '日運');
    const cards = [...document.querySelectorAll('ol > li')].map(text);
    expect(cards).toHaveLength(7);
    // 2025-06-15 乙卯: strongest 破 against 年支; 06-16 丙辰 has only weightless relations: a fire day.
    expect(cards[0]).toMatch(/^本日乙卯の日天中殺TODAY破：崩れの気が仕事面に/);
    expect(cards[1]).toBe(
      '6/16丙辰の日大きな波のない平穏な日。火の気が巡る日は、発信・交流・表現ごとに小さな追い風が吹きます。',
    );
    expect(screen.getByText('本日からの7日間の運気（日干支 × 宿命三柱）')).toBeTruthy();
  });

  it('moves to the new day and month when the page is left open past midnight', () => {
    vi.useFakeTimers();
    let now = new Date(2025, 5, 30, 23, 59, 50);
    const clock = { now: () => now };
    show(DEFAULT_CHART, clock, '日運');
    expect(text(document.querySelector('ol > li')!)).toMatch(/^本日庚午の日/);
    now = new Date(2025, 6, 1, 0, 0, 1);
    act(() => vi.advanceTimersByTime(11_000));
    const first = document.querySelector('ol > li')!;
    expect(text(first)).toMatch(/^本日辛未の日/);
    expect(first.hasAttribute('data-today')).toBe(true);

    fireEvent.click(screen.getByRole('tab', { name: '月運' }));
    expect([...document.querySelectorAll('ol > li')].findIndex((c) => c.hasAttribute('data-current-month'))).toBe(6);
  });
});
