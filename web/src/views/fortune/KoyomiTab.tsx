// The 暦 tab: the month calendar against the chart, month navigation and the chosen day's reading.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { whenIdle } from '../../app/whenIdle';
import { monthCalendar, resolveText, type Meishiki, type MonthCalendar } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { useToday } from '../widgets/today';
import { buttonSecondary } from '../widgets/ui';
import { DayDetail } from './DayDetail';
import { MonthGrid } from './MonthGrid';
import { clampMonth, isFirstMonth, isLastMonth, sameMonth, shiftMonth, type YearMonth } from './monthNav';

const pad = (n: number) => String(n).padStart(2, '0');

type CalendarResult = { calendar: MonthCalendar } | { error: string };

function calendarOf(meishiki: Meishiki, shown: YearMonth): CalendarResult {
  try {
    return { calendar: monthCalendar(shown.year, shown.month, meishiki) };
  } catch (error) {
    return { error: error instanceof Error && error.message ? error.message : '暦の計算に失敗しました' };
  }
}

const navButton =
  'rounded-lg border border-stone-300 px-3 py-1.5 text-sm text-slate-700 transition-colors hover:bg-stone-100 disabled:cursor-not-allowed disabled:opacity-40 ' +
  'dark:border-slate-700 dark:text-slate-200 dark:hover:bg-slate-800';

export function KoyomiTab({ meishiki }: { meishiki: Meishiki }) {
  const today = useToday();
  const thisMonth = clampMonth(today);
  const [shown, setShown] = useState<YearMonth>(thisMonth);
  // The selection belongs to one chart and one visit of a month: moving or a new chart clears it.
  const [selection, setSelection] = useState<{ meishiki: Meishiki; date: string } | null>(null);
  const selected = selection && selection.meishiki === meishiki ? selection.date : null;
  const go = (month: YearMonth) => {
    setShown(month);
    setSelection(null);
  };
  const textOverrides = useChartStore((s) => s.textOverrides);

  // Calendars of this chart by month. The months either side of the shown one are computed while
  // the page is idle, so a step of the navigation only draws.
  const cache = useRef<{ meishiki: Meishiki; months: Map<string, CalendarResult> }>({ meishiki, months: new Map() });
  if (cache.current.meishiki !== meishiki) cache.current = { meishiki, months: new Map() };
  const calendarFor = (month: YearMonth) => {
    const { months } = cache.current;
    const key = `${month.year}-${month.month}`;
    let found = months.get(key);
    if (!found) {
      found = calendarOf(meishiki, month);
      months.set(key, found);
    }
    return found;
  };
  const result = calendarFor(shown);
  // calendarFor reads the cache of this chart, which is all the effect depends on besides these.
  useEffect(
    () => whenIdle(() => [-1, 1].forEach((k) => calendarFor(shiftMonth(shown, k))), { timeout: 1000, fallbackMs: 50 }),
    [meishiki, shown],
  );
  const todayString = `${today.year}-${pad(today.month)}-${pad(today.day)}`;
  const selectedDay = 'calendar' in result && selected ? result.calendar.days.find((d) => d.dateString === selected) : undefined;
  const matchTexts = useMemo(
    () =>
      selectedDay
        ? selectedDay.ihouhoMatches.map((match) => resolveText(`ihouho:${match.name}`, textOverrides, 'standard')[0] ?? '')
        : [],
    [selectedDay, textOverrides],
  );
  // One handler for every chart, so a day cell the new chart leaves as it was is not drawn again.
  const chart = useRef(meishiki);
  useLayoutEffect(() => {
    chart.current = meishiki;
  }, [meishiki]);
  const select = useCallback((date: string) => setSelection({ meishiki: chart.current, date }), []);

  return (
    <div className="mt-4 flex flex-col gap-4">
      <nav aria-label="表示する月" className="flex flex-wrap items-center justify-center gap-3">
        <button
          type="button"
          aria-label="前の月"
          className={navButton}
          disabled={isFirstMonth(shown)}
          onClick={() => go(shiftMonth(shown, -1))}
        >
          ◀
        </button>
        <h3 className="min-w-[9rem] text-center font-serif text-2xl text-slate-900 dark:text-slate-50" aria-live="polite">
          {shown.year}年 {shown.month}月
        </h3>
        <button
          type="button"
          aria-label="次の月"
          className={navButton}
          disabled={isLastMonth(shown)}
          onClick={() => go(shiftMonth(shown, 1))}
        >
          ▶
        </button>
        {!sameMonth(shown, thisMonth) && (
          <button type="button" className={buttonSecondary} onClick={() => go(thisMonth)}>
            今月へ
          </button>
        )}
      </nav>
      {'error' in result ? (
        <p role="alert" className="rounded-lg border border-rose-300 bg-rose-50 px-4 py-3 text-sm text-rose-700 dark:border-rose-500/40 dark:bg-rose-500/10 dark:text-rose-300">
          {result.error}
        </p>
      ) : (
        <>
          {result.calendar.isMonthTenchusatsu && (
            <p className="rounded-lg border border-amber-300 bg-amber-50 px-4 py-2 text-sm text-amber-800 dark:border-amber-400/40 dark:bg-amber-400/10 dark:text-amber-300">
              ⚠ この月は月運天中殺（{meishiki.tenchusatsu.group}）です——現状維持と内省に適した月とされます
            </p>
          )}
          <MonthGrid calendar={result.calendar} todayString={todayString} selected={selected} onSelect={select} />
          {selectedDay && <DayDetail day={selectedDay} dayPillar={meishiki.insen.pillars.day} matchTexts={matchTexts} />}
        </>
      )}
    </div>
  );
}
