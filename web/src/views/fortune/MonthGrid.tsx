// The month calendar read against the chart: Monday-first weeks, one button per day.
import { memo, useLayoutEffect, useRef } from 'react';
import type { CalendarDay, MonthCalendar } from '../../engine';
import { placesIn, textIn, writeMark, writeText } from '../widgets/placeWrites';
import { emeraldChip, roseChip } from './cells';

export const WEEKDAYS = ['月', '火', '水', '木', '金', '土', '日'] as const;

const weekdayInk = (label: string) =>
  label === '土'
    ? 'text-sky-600 dark:text-sky-400'
    : label === '日'
      ? 'text-rose-600 dark:text-rose-400'
      : 'text-slate-500 dark:text-slate-400';

/** The star without its final 星, as the cells show it. */
const shortStar = (name: string) => (name.endsWith('星') ? name.slice(0, -1) : name);

interface MonthGridProps {
  calendar: MonthCalendar;
  /** dateString of today, when it may fall in the grid. */
  todayString: string;
  selected: string | null;
  onSelect?(dateString: string): void;
}

const chipClass = (match: CalendarDay['ihouhoMatches'][number] | undefined) =>
  match
    ? `rounded px-1 text-[10px] leading-4 ${match.type === 'gohou' ? emeraldChip : roseChip} ${match.isHoushoukyu ? 'font-bold underline' : ''}`
    : 'hidden';

/** What the chart draws into one day cell, found once per cell React draws. */
interface ChartPlaces {
  stars: Text;
  chips: { element: HTMLElement; name: Text }[];
  more: Text;
}

function chartPlaces(cell: HTMLElement): ChartPlaces {
  const [stars, ...chips] = cell.querySelectorAll<HTMLElement>('[data-chart]');
  const more = chips.pop()!;
  return { stars: textIn(stars), chips: chips.map((element) => ({ element, name: textIn(element) })), more: textIn(more) };
}

/** Writes one day's stars, chips and void mark into its cell, touching only what differs. */
function drawChart(cell: HTMLElement, places: ChartPlaces, day: CalendarDay) {
  writeMark(cell, 'data-void', day.isTenchusatsu);
  writeText(places.stars, `${shortStar(day.juudaiStar)}・${shortStar(day.juunidaiStar)}`);
  const matches = day.ihouhoMatches;
  places.chips.forEach(({ element, name }, i) => {
    const className = chipClass(matches[i]);
    if (element.className !== className) element.className = className;
    writeText(name, matches[i]?.name ?? '');
  });
  writeText(places.more, matches.length > 2 ? `+${matches.length - 2}` : '');
}

interface DayCellProps {
  dateString: string;
  dayNum: number;
  kanjiKake: string;
  isCurrentMonth: boolean;
  isToday: boolean;
  isSelected: boolean;
  onSelect?(d: string): void;
}

// The cell draws the date; the chart's part (stars, chips, void tint) is written by the grid. Every
// keystroke gives a chart that changes every cell, and React's pass over all their elements was a
// large share of the keystroke.
// No colour transition on the cells: a new chart recolours many of them at once, and each
// transition would then be restyled on every frame for its whole duration.
const DayCell = memo(function DayCell({ dateString, dayNum, kanjiKake, isCurrentMonth, isToday, isSelected, onSelect }: DayCellProps) {
  return (
    <button
      type="button"
      aria-label={`${dateString} ${kanjiKake}`}
      aria-pressed={isSelected}
      data-date={dateString}
      onClick={() => onSelect?.(dateString)}
      className={`group flex min-h-[4.6rem] min-w-0 flex-col items-stretch gap-0.5 rounded-lg border border-stone-200 bg-white p-1.5 text-left hover:border-amber-400 focus-visible:outline-2 focus-visible:outline-amber-400 data-void:border-rose-200 data-void:bg-rose-50 dark:border-slate-800 dark:bg-slate-900 dark:data-void:border-rose-500/30 dark:data-void:bg-rose-500/10 ${
        isCurrentMonth ? '' : 'opacity-35'
      } ${isSelected ? 'ring-2 ring-amber-400 ring-inset' : ''}`}
    >
      <span className="flex items-baseline justify-between gap-1">
        <span
          className={`text-sm font-bold tabular-nums ${
            isToday
              ? 'rounded-full bg-indigo-600 px-1.5 text-white'
              : 'text-slate-800 group-data-void:text-rose-600 dark:text-slate-100 dark:group-data-void:text-rose-400'
          }`}
        >
          {dayNum}
        </span>
        <span className="font-serif text-xs text-slate-600 dark:text-slate-300">{kanjiKake}</span>
      </span>
      <span data-chart className="truncate text-[10px] text-slate-500 dark:text-slate-400" />
      {/* The same three places in every cell, hidden while empty: a new chart then rewrites their
          texts instead of adding and removing chips, which costs the page far more. */}
      <span className="flex flex-wrap items-center gap-0.5">
        <span data-chart />
        <span data-chart />
        <span data-chart className="text-[10px] text-slate-500 empty:hidden dark:text-slate-400" />
      </span>
    </button>
  );
});

export const MonthGrid = memo(function MonthGrid({ calendar, todayString, selected, onSelect }: MonthGridProps) {
  const grid = useRef<HTMLDivElement>(null);
  // The places of each cell, kept while React keeps the cell.
  const places = useRef(new WeakMap<HTMLElement, ChartPlaces>());
  // Before the browser paints: the cells never show without their chart.
  useLayoutEffect(() => {
    const cells = grid.current!.querySelectorAll<HTMLElement>('button[data-date]');
    calendar.days.forEach((day, i) => drawChart(cells[i], placesIn(places.current, cells[i], chartPlaces), day));
  }, [calendar]);
  return (
    <div ref={grid} className="grid grid-cols-7 gap-1">
      {WEEKDAYS.map((label) => (
        <div key={label} className={`py-1 text-center text-xs font-semibold ${weekdayInk(label)}`}>
          {label}
        </div>
      ))}
      {/* Keyed by place in the grid: a month step then rewrites the cells instead of replacing them. */}
      {calendar.days.map((day, i) => (
        <DayCell
          key={i}
          dateString={day.dateString}
          dayNum={day.dayNum}
          kanjiKake={day.kanjiKake}
          isCurrentMonth={day.isCurrentMonth}
          isToday={day.dateString === todayString}
          isSelected={day.dateString === selected}
          onSelect={onSelect}
        />
      ))}
    </div>
  );
});
