// The month calendar read against the chart: Monday-first weeks, one button per day.
import { memo } from 'react';
import type { CalendarDay, MonthCalendar } from '../../engine';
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

const sameMatches = (a: CalendarDay['ihouhoMatches'], b: CalendarDay['ihouhoMatches']) =>
  a.length === b.length &&
  a.every((m, i) => m.type === b[i].type && m.name === b[i].name && m.isHoushoukyu === b[i].isHoushoukyu);

/** Whether a cell would draw the two days alike: a new chart leaves some cells as they were. */
const sameCell = (a: CalendarDay, b: CalendarDay) =>
  a.dateString === b.dateString &&
  a.dayNum === b.dayNum &&
  a.isCurrentMonth === b.isCurrentMonth &&
  a.kanjiKake === b.kanjiKake &&
  a.isTenchusatsu === b.isTenchusatsu &&
  a.juudaiStar === b.juudaiStar &&
  a.juunidaiStar === b.juunidaiStar &&
  sameMatches(a.ihouhoMatches, b.ihouhoMatches);

const chipClass = (match: CalendarDay['ihouhoMatches'][number] | undefined) =>
  match
    ? `rounded px-1 text-[10px] leading-4 ${match.type === 'gohou' ? emeraldChip : roseChip} ${match.isHoushoukyu ? 'font-bold underline' : ''}`
    : 'hidden';

interface DayCellProps {
  day: CalendarDay;
  isToday: boolean;
  isSelected: boolean;
  onSelect?(d: string): void;
}

// No colour transition on the cells: a new chart recolours many of them at once, and each
// transition would then be restyled on every frame for its whole duration.
function DayCellView({ day, isToday, isSelected, onSelect }: DayCellProps) {
  const matches = day.ihouhoMatches;
  const tone = day.isTenchusatsu
    ? 'border-rose-200 bg-rose-50 dark:border-rose-500/30 dark:bg-rose-500/10'
    : 'border-stone-200 bg-white dark:border-slate-800 dark:bg-slate-900';
  return (
    <button
      type="button"
      aria-label={`${day.dateString} ${day.kanjiKake}`}
      aria-pressed={isSelected}
      data-date={day.dateString}
      data-void={day.isTenchusatsu || undefined}
      onClick={() => onSelect?.(day.dateString)}
      className={`flex min-h-[4.6rem] min-w-0 flex-col items-stretch gap-0.5 rounded-lg border p-1.5 text-left hover:border-amber-400 focus-visible:outline-2 focus-visible:outline-amber-400 ${tone} ${
        day.isCurrentMonth ? '' : 'opacity-35'
      } ${isSelected ? 'ring-2 ring-amber-400 ring-inset' : ''}`}
    >
      <span className="flex items-baseline justify-between gap-1">
        <span
          className={`text-sm font-bold tabular-nums ${
            isToday
              ? 'rounded-full bg-indigo-600 px-1.5 text-white'
              : day.isTenchusatsu
                ? 'text-rose-600 dark:text-rose-400'
                : 'text-slate-800 dark:text-slate-100'
          }`}
        >
          {day.dayNum}
        </span>
        <span className="font-serif text-xs text-slate-600 dark:text-slate-300">{day.kanjiKake}</span>
      </span>
      <span className="truncate text-[10px] text-slate-500 dark:text-slate-400">
        {`${shortStar(day.juudaiStar)}・${shortStar(day.juunidaiStar)}`}
      </span>
      {/* The same three places in every cell, hidden while empty: a new chart then rewrites their
          texts instead of adding and removing chips, which costs the page far more. */}
      <span className="flex flex-wrap items-center gap-0.5">
        {[0, 1].map((i) => (
          <span key={i} className={chipClass(matches[i])}>
            {matches[i]?.name}
          </span>
        ))}
        <span className="text-[10px] text-slate-500 empty:hidden dark:text-slate-400">
          {matches.length > 2 ? `+${matches.length - 2}` : ''}
        </span>
      </span>
    </button>
  );
}

const DayCell = memo(
  DayCellView,
  (a, b) => a.isToday === b.isToday && a.isSelected === b.isSelected && a.onSelect === b.onSelect && sameCell(a.day, b.day),
);

export const MonthGrid = memo(function MonthGrid({ calendar, todayString, selected, onSelect }: MonthGridProps) {
  return (
    <div className="grid grid-cols-7 gap-1">
      {WEEKDAYS.map((label) => (
        <div key={label} className={`py-1 text-center text-xs font-semibold ${weekdayInk(label)}`}>
          {label}
        </div>
      ))}
      {/* Keyed by place in the grid: a month step then rewrites the cells instead of replacing them. */}
      {calendar.days.map((day, i) => (
        <DayCell
          key={i}
          day={day}
          isToday={day.dateString === todayString}
          isSelected={day.dateString === selected}
          onSelect={onSelect}
        />
      ))}
    </div>
  );
});
