// Seven days from today as cards, each with its short reading.
import { memo } from 'react';
import { sameDate } from '../widgets/today';
import type { CivilDate, FortuneRow } from '../../engine';
import type { Accent } from './accent';
import { chip, PillarGlyph, voidBadge } from './cells';

interface DayCardsProps {
  rows: FortuneRow[];
  readings: string[];
  today: CivilDate;
  accent: Accent;
}

const dateOf = (row: FortuneRow): CivilDate => ({ year: row.at.year, month: row.at.month!, day: row.at.day! });

export const DayCards = memo(function DayCards({ rows, readings, today, accent }: DayCardsProps) {
  return (
    <ol className="grid gap-2 lg:grid-cols-2">
      {rows.map((row, i) => {
        const date = dateOf(row);
        const isToday = sameDate(date, today);
        return (
          <li
            key={`${date.year}-${date.month}-${date.day}`}
            data-today={isToday || undefined}
            className={`flex flex-col gap-1.5 rounded-xl border border-stone-200 px-4 py-3 dark:border-slate-800 ${
              row.isTenchusatsu ? 'bg-rose-50/70 dark:bg-rose-500/10' : 'bg-white dark:bg-slate-900'
            } ${isToday ? accent.ring : ''}`}
          >
            <div className="flex flex-wrap items-center gap-x-3 gap-y-1">
              <span className="font-semibold tabular-nums text-slate-800 dark:text-slate-100">
                {i === 0 ? '本日' : `${date.month}/${date.day}`}
              </span>
              <span>
                <PillarGlyph pillar={row.kanshi} />
                <span className="text-sm text-slate-600 dark:text-slate-300">の日</span>
              </span>
              {row.isTenchusatsu && <span className={voidBadge}>天中殺</span>}
              {isToday && <span className={`${chip} ${accent.badge} ml-auto font-semibold tracking-wider`}>TODAY</span>}
            </div>
            <p className="font-serif text-sm leading-relaxed text-slate-700 dark:text-slate-200">{readings[i]}</p>
          </li>
        );
      })}
    </ol>
  );
});
