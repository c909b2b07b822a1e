import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { computeBundle, monthCalendar, type Meishiki } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { KoyomiTab } from '../src/views/fortune/KoyomiTab';
import { FIRST_YEAR, LAST_YEAR } from '../src/engine/copies';
import { shiftMonth } from '../src/views/fortune/monthNav';
import { ClockContext, type Clock } from '../src/views/widgets/today';

const DEFAULT_CHART: Meishiki = computeBundle(DEFAULT_INPUT, 'takao-standard', {}, 'standard', 2024).bundle!.meishiki;
const clockAt = (y: number, m: number, d: number, h = 12): Clock => ({ now: () => new Date(y, m - 1, d, h) });

function show(clock: Clock, meishiki = DEFAULT_CHART) {
  const ui = (chart: Meishiki) => (
    <ClockContext.Provider value={clock}>
      <KoyomiTab meishiki={chart} />
    </ClockContext.Provider>
  );
  const result = render(ui(meishiki));
  return { ...result, rerenderWith: (chart: Meishiki) => result.rerender(ui(chart)) };
}

const title = () => screen.getByRole('heading', { level: 3 }).textContent;
const dayCells = () => [...document.querySelectorAll<HTMLButtonElement>('button[data-date]')];
const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

afterEach(() => vi.useRealTimers());

describe('暦 grid', () => {
  // Monday-first whole weeks: 2025-08 ends on a Sunday, 2025-06 starts on one, 2027-02 is four exact weeks.
  const grids = [
    { year: 2025, month: 8, cells: 35, first: '2025-07-28', last: '2025-08-31', faded: 4 },
    { year: 2025, month: 6, cells: 42, first: '2025-05-26', last: '2025-07-06', faded: 12 },
    { year: 2027, month: 2, cells: 28, first: '2027-02-01', last: '2027-02-28', faded: 0 },
  ];
  it.each(grids)('$year-$month has $cells cells from $first to $last', ({ year, month, cells, first, last, faded }) => {
    show(clockAt(year, month, 10));
    const days = dayCells();
    expect(days).toHaveLength(cells);
    expect([days[0].dataset.date, days.at(-1)!.dataset.date]).toEqual([first, last]);
    expect(days.filter((d) => d.className.includes('opacity-35'))).toHaveLength(faded);
    const weekdays = [...document.querySelectorAll('.grid-cols-7 > div')].map((d) => d.textContent);
    expect(weekdays).toEqual(['月', '火', '水', '木', '金', '土', '日']);
  });

  it('draws 2025-06-15 乙卯 as a void day with its stars, two chips and the rest counted', () => {
    show(clockAt(2025, 6, 3));
    const cell = screen.getByRole('button', { name: '2025-06-15 乙卯' });
    expect(cell.dataset.void).toBe('true');
    expect(screen.getByRole('button', { name: '2025-06-16 丙辰' }).dataset.void).toBeUndefined();
    expect(cell.textContent).toBe('15乙卯禄存・天馳半会破+1');
    const chips = [...cell.querySelectorAll('span > span')].filter((s) => s.className.includes('rounded'));
    expect(chips.map((c) => [c.textContent, c.className.includes('underline')])).toEqual([
      ['半会', true],
      ['破', false],
    ]);
  });

  it('marks today with the indigo pill and moves it after midnight', () => {
    vi.useFakeTimers();
    let now = new Date(2025, 5, 15, 23, 59, 30);
    show({ now: () => now });
    const pill = () => document.querySelector('button[data-date] .bg-indigo-600')?.closest('button')?.dataset.date;
    expect(pill()).toBe('2025-06-15');
    now = new Date(2025, 5, 16, 0, 0, 2);
    act(() => vi.advanceTimersByTime(31_000));
    expect(pill()).toBe('2025-06-16');
  });

  it('shows the void-month banner in March for the 寅卯 chart', () => {
    show(clockAt(2025, 3, 1));
    expect(screen.getByText('⚠ この月は月運天中殺（寅卯）です——現状維持と内省に適した月とされます')).toBeTruthy();
    press('次の月');
    expect(screen.queryByText(/この月は月運天中殺/)).toBeNull();
  });
});

describe('暦 navigation', () => {
  it('starts at today’s month, moves by months across years and offers 今月へ only away from it', () => {
    show(clockAt(2025, 12, 20));
    expect(title()).toBe('2025年 12月');
    expect(screen.queryByRole('button', { name: '今月へ' })).toBeNull();
    press('次の月');
    expect(title()).toBe('2026年 1月');
    press('前の月');
    press('前の月');
    expect(title()).toBe('2025年 11月');
    press('今月へ');
    expect(title()).toBe('2025年 12月');
  });

  // A clock outside the calendar's years opens at its nearest end, where moving further is disabled.
  const ends = [
    { clockYear: 1850, opens: `${FIRST_YEAR}年 1月`, disabled: '前の月', enabled: '次の月' },
    { clockYear: 2100, opens: `${LAST_YEAR}年 12月`, disabled: '次の月', enabled: '前の月' },
  ];
  it.each(ends)('with the clock in $clockYear it opens at $opens', ({ clockYear, opens, disabled, enabled }) => {
    show(clockAt(clockYear, 6, 1));
    expect(title()).toBe(opens);
    expect((screen.getByRole('button', { name: disabled }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: enabled }) as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByRole('button', { name: '今月へ' })).toBeNull();
  });

  it('steps within the calendar’s years and clamps at both ends', () => {
    expect(shiftMonth({ year: 1897, month: 2 }, -1)).toEqual({ year: 1897, month: 1 });
    expect(shiftMonth({ year: 1897, month: 1 }, -1)).toEqual({ year: 1897, month: 1 });
    expect(shiftMonth({ year: 2068, month: 12 }, 1)).toEqual({ year: 2068, month: 12 });
    expect(shiftMonth({ year: 2025, month: 1 }, -13)).toEqual({ year: 2023, month: 12 });
  });

  it('keeps its ends equal to the range the engine computes', () => {
    expect(monthCalendar(FIRST_YEAR, 1, DEFAULT_CHART).days.length).toBeGreaterThan(0);
    expect(monthCalendar(LAST_YEAR, 12, DEFAULT_CHART).days.length).toBeGreaterThan(0);
    expect(() => monthCalendar(FIRST_YEAR - 1, 12, DEFAULT_CHART)).toThrow('暦データの範囲外です: 1896年（対応: 1897–2068）');
    expect(() => monthCalendar(LAST_YEAR + 1, 1, DEFAULT_CHART)).toThrow('暦データの範囲外です: 2069年（対応: 1897–2068）');
    expect(() => monthCalendar(2025, 13, DEFAULT_CHART)).toThrow('不正な年月です: 2025-13');
  });
});

describe('暦 after a new chart in the same month', () => {
  // Cells the new chart draws alike are kept; every other one must follow it.
  const births = [
    { year: 1985, month: 3, day: 1 },
    { year: 1991, month: 6, day: 15 },
    { year: 1990, month: 6, day: 16 },
    // 2025-05-27 keeps its chip 害, now against the 月支 rather than the 日支: no longer underlined.
    { year: 1985, month: 11, day: 15 },
  ];
  const cellsDrawn = () =>
    dayCells().map((cell) => [cell.dataset.date, cell.dataset.void ?? '', cell.className, cell.innerHTML]);
  it.each(births)('draws every cell as a fresh grid of $year-$month-$day does, and reads a pressed day against it', (date) => {
    const other = computeBundle({ ...DEFAULT_INPUT, date }, 'takao-standard', {}, 'standard', 2024).bundle!.meishiki;
    const fresh = show(clockAt(2025, 6, 3), other);
    const expected = cellsDrawn();
    const pressed = screen.getByRole('button', { name: '2025-06-20 庚申' });
    fireEvent.click(pressed);
    const expectedDetail = screen.getByRole('region', { name: '2025-06-20 の詳細' }).textContent;
    fresh.unmount();

    const { rerenderWith } = show(clockAt(2025, 6, 3));
    rerenderWith(other);
    expect(cellsDrawn()).toEqual(expected);
    press('2025-06-20 庚申');
    expect(screen.getByRole('region', { name: '2025-06-20 の詳細' }).textContent).toBe(expectedDetail);
  });
});

describe('暦 day detail', () => {
  it('reads the selected day against the chart, and forgets it when the month or the chart changes', () => {
    const { rerenderWith } = show(clockAt(2025, 6, 3));
    press('2025-06-15 乙卯');
    const detail = screen.getByRole('region', { name: '2025-06-15 の詳細' });
    expect(within(detail).getByText('乙卯の日')).toBeTruthy();
    expect(within(detail).getByText('日運天中殺')).toBeTruthy();
    expect(within(detail).queryByText('月運天中殺')).toBeNull();
    expect(detail.textContent).toContain(
      '本人（日柱 辛亥）に巡る星: 十大主星「禄存星」／十二大従星「天馳星」 ／ 気の流れが不安定になりやすい日。',
    );
    const matches = [...detail.querySelectorAll('li > span:first-child')].map((s) => s.textContent);
    expect(matches).toEqual(['宿命の日支と✦ 半会配偶者宮', '宿命の年支と⚠ 破', '宿命の月支と⚠ 破']);
    expect(screen.getByRole('button', { name: '2025-06-15 乙卯' }).getAttribute('aria-pressed')).toBe('true');

    press('2025-06-16 丙辰');
    expect(screen.getByRole('region', { name: '2025-06-16 の詳細' }).textContent).toContain(
      '地支の衝突・摩擦：なし（平穏な一日）',
    );

    press('次の月');
    press('前の月');
    expect(screen.queryByRole('region', { name: /の詳細$/ })).toBeNull();

    press('2025-06-20 庚申');
    expect(screen.getByRole('region', { name: '2025-06-20 の詳細' })).toBeTruthy();
    const other = computeBundle({ ...DEFAULT_INPUT, date: { year: 1985, month: 3, day: 1 } }, 'takao-standard', {}, 'standard', 2024)
      .bundle!.meishiki;
    rerenderWith(other);
    expect(screen.queryByRole('region', { name: /の詳細$/ })).toBeNull();
  });
});
