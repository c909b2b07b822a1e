// The hundred-year table: one row per solar year from birth to age 100, with the governing cycle
// drawn once at the top of each span. Scrolls inside its own box under a sticky header.
import { forwardRef, memo } from 'react';
import type { FortuneRow } from '../../engine';
import { bodyCell, currentYearBadge, PillarGlyph, RelationChips, rowTint, table, voidBadge } from './cells';
import type { GoverningCycle } from './hyakunen';
import type { StarLabel } from './starLabels';

interface HyakunenTableProps {
  rows: FortuneRow[];
  cycles: GoverningCycle[];
  ages: string[];
  currentYear: number;
  starLabel: StarLabel;
}

const HEADERS = ['大運', '節年', '年齢', '干支', '十大主星', '十二大従星', '天中殺', '位相法（対命式）'];
const stickyHead =
  'sticky top-0 z-10 bg-stone-50 px-2 py-2 text-left text-xs font-medium whitespace-nowrap text-slate-500 shadow-[inset_0_-1px_0] shadow-stone-200 dark:bg-slate-950 dark:text-slate-400 dark:shadow-slate-700';

function CycleCell({ cycle }: { cycle: GoverningCycle }) {
  const bar = cycle.isVoid ? 'border-l-4 border-l-rose-500' : 'border-l-4 border-l-transparent';
  return (
    <td className={`${bodyCell} ${bar}`} data-void-cycle={cycle.isVoid || undefined}>
      {cycle.isBoundary && (
        <div className="flex flex-col gap-0.5">
          <PillarGlyph pillar={cycle.pillar} />
          <span className="text-[11px] whitespace-nowrap text-slate-500 dark:text-slate-400">
            {cycle.startAge === null ? '初旬前' : `${cycle.startAge}歳〜`}
            {cycle.isVoid && <b className="ml-1 font-bold text-rose-600 dark:text-rose-400">大運天中殺</b>}
          </span>
        </div>
      )}
    </td>
  );
}

export const HyakunenTable = memo(
  forwardRef<HTMLDivElement, HyakunenTableProps>(function HyakunenTable(
    { rows, cycles, ages, currentYear, starLabel },
    boxRef,
  ) {
    return (
      <div
        ref={boxRef}
        className="relative max-h-[70vh] overflow-auto rounded-xl border border-stone-200 dark:border-slate-800"
      >
        <table className={table}>
          <thead>
            <tr>
              {HEADERS.map((h) => (
                <th key={h} scope="col" className={stickyHead}>
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((row, i) => {
              const isCurrent = row.at.year === currentYear;
              const rule = cycles[i].isBoundary
                ? 'border-t-2 border-t-slate-300 dark:border-t-slate-600'
                : 'border-t border-t-stone-100 dark:border-t-slate-800';
              return (
                // Keyed by age: a new birth year then updates the rows in place instead of remounting them.
                <tr
                  key={i}
                  className={`${rule} ${rowTint(row.isTenchusatsu, isCurrent)}`}
                  data-current-year={isCurrent || undefined}
                >
                  <CycleCell cycle={cycles[i]} />
                  <td className={`${bodyCell} whitespace-nowrap tabular-nums`}>
                    {row.at.year}年{isCurrent && <span className={currentYearBadge}>今年</span>}
                  </td>
                  <td className={`${bodyCell} whitespace-nowrap tabular-nums`}>{ages[i]}</td>
                  <td className={bodyCell}>
                    <PillarGlyph pillar={row.kanshi} />
                  </td>
                  <td className={`${bodyCell} whitespace-nowrap`}>{starLabel(row.shusei)}</td>
                  <td className={`${bodyCell} whitespace-nowrap`}>{starLabel(row.jusei)}</td>
                  <td className={bodyCell}>{row.isTenchusatsu && <span className={voidBadge}>天中殺</span>}</td>
                  <td className={bodyCell}>
                    <RelationChips relations={row.isohou} />
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    );
  }),
);
