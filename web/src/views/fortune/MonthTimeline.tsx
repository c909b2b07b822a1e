// This year's twelve months as cards, each condensed to its strongest relation.
import { memo } from 'react';
import type { CivilDate, FortuneRow, StrongestRelation } from '../../engine';
import type { Accent } from './accent';
import { chip, emeraldChip, PillarGlyph, roseChip, voidBadge } from './cells';
import type { StarLabel } from '../../storage/terminology';

interface MonthTimelineProps {
  rows: FortuneRow[];
  strongest: (StrongestRelation | null)[];
  today: CivilDate;
  accent: Accent;
  starLabel: StarLabel;
}

export const MonthTimeline = memo(function MonthTimeline({ rows, strongest, today, accent, starLabel }: MonthTimelineProps) {
  return (
    <ol className="flex flex-col gap-2">
      {rows.map((row, i) => {
        const month = row.at.month!;
        const thisYear = row.at.year === today.year;
        const isCurrent = thisYear && month === today.month;
        const isPast = thisYear && month < today.month;
        const relation = strongest[i];
        return (
          <li
            key={`${row.at.year}-${month}`}
            data-current-month={isCurrent || undefined}
            className={`flex flex-col gap-1.5 rounded-xl border border-stone-200 px-4 py-3 dark:border-slate-800 ${
              row.isTenchusatsu ? 'bg-rose-50/70 dark:bg-rose-500/10' : 'bg-white dark:bg-slate-900'
            } ${isCurrent ? accent.ring : ''} ${isPast ? 'opacity-60' : ''}`}
          >
            <div className="flex flex-wrap items-center gap-x-3 gap-y-1">
              <span className="w-10 font-semibold tabular-nums text-slate-800 dark:text-slate-100">{month}月</span>
              <PillarGlyph pillar={row.kanshi} />
              <span className="text-xs text-slate-500 dark:text-slate-400">
                {starLabel(row.shusei)}・{starLabel(row.jusei)}
              </span>
              {row.isTenchusatsu && <span className={voidBadge}>天中殺</span>}
              {isCurrent && <span className={`${chip} ${accent.badge} ml-auto font-semibold`}>今月の運気</span>}
            </div>
            <div className="flex flex-wrap items-baseline gap-2 text-sm">
              {relation ? (
                <span className={`${chip} ${relation.category === 'sanpou' ? roseChip : emeraldChip}`}>
                  {relation.category === 'sanpou' ? '⚠' : '✦'} {relation.name}（{relation.against}）
                </span>
              ) : (
                <span className={`${chip} bg-stone-100 text-slate-500 dark:bg-slate-800 dark:text-slate-400`}>—</span>
              )}
              <span className="font-serif text-slate-700 dark:text-slate-200">
                {relation?.phenomenon ?? '宿命三柱との大きな位相法はなく、穏やかな一ヶ月です。'}
              </span>
            </div>
          </li>
        );
      })}
    </ol>
  );
});
