// The hundred-year table: one row per solar year from birth to age 100, with the governing cycle
// drawn once at the top of each span. Scrolls inside its own box under a sticky header.
// On screen only the rows near the box's scrolled view are drawn (every row has the same
// height, so the others are one spacer above and one below): drawing and laying out all 101 rows
// took several frames per keystroke. The printed report draws every row (windowed false).
import { forwardRef, memo, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import { currentYearBadge, PillarGlyph, RelationChips, rowTint, voidBadge } from './cells';
import type { GoverningCycle, YearRows } from './hyakunen';
import type { StarLabel } from '../../storage/terminology';

interface HyakunenTableProps {
  rows: YearRows;
  cycles: GoverningCycle[];
  ages: string[];
  currentYear: number;
  starLabel: StarLabel;
  windowed?: boolean;
}

export interface HyakunenTableHandle {
  /** Smoothly scrolls the box so that row i sits in its middle. */
  centreRow(i: number): void;
}

/** Row height in pixels (h-11); every row keeps it, so positions follow from the index. */
export const ROW_PX = 44;
/** Rows drawn beyond each edge of the view, so a fast scroll rarely shows a gap. */
const OVERSCAN = 3;

interface Span {
  first: number;
  last: number;
}

/** The rows to draw for a view of the box; all of them while the box has no measured height. */
export function visibleSpan(scrollTop: number, viewHeight: number, count: number): Span {
  if (viewHeight <= 0) return { first: 0, last: count - 1 };
  const first = Math.max(0, Math.floor(scrollTop / ROW_PX) - OVERSCAN);
  const last = Math.min(count - 1, Math.ceil((scrollTop + viewHeight) / ROW_PX) + OVERSCAN);
  return { first, last };
}

const HEADERS = ['大運', '節年', '年齢', '干支', '十大主星', '十二大従星', '天中殺', '位相法（対命式）'];
const columns = 'grid grid-cols-[7.75rem_6.5rem_4rem_3.5rem_5.5rem_5.5rem_4.5rem_minmax(14rem,1fr)] items-center';
const cell = 'px-2 text-sm text-slate-700 dark:text-slate-200';
// A drawn row out of the page's view is neither styled nor laid out; its placeholder is its height.
const rowBox = 'h-11 overflow-hidden [contain-intrinsic-size:0_2.75rem] [content-visibility:auto]';

function CycleCell({ cycle }: { cycle: GoverningCycle }) {
  const bar = cycle.isVoid ? 'border-l-4 border-l-rose-500' : 'border-l-4 border-l-transparent';
  return (
    <div role="cell" className={`${cell} flex h-full flex-col justify-center gap-0.5 py-1 ${bar}`} data-void-cycle={cycle.isVoid || undefined}>
      {cycle.isBoundary && (
        <>
          <PillarGlyph pillar={cycle.pillar} />
          <span className="text-[11px] leading-tight whitespace-nowrap text-slate-500 dark:text-slate-400">
            {cycle.startAge === null ? '初旬前' : `${cycle.startAge}歳〜`}
            {cycle.isVoid && <b className="ml-1 font-bold text-rose-600 dark:text-rose-400">大運天中殺</b>}
          </span>
        </>
      )}
    </div>
  );
}

export const HyakunenTable = memo(
  forwardRef<HyakunenTableHandle, HyakunenTableProps>(function HyakunenTable(
    { rows, cycles, ages, currentYear, starLabel, windowed = true },
    handle,
  ) {
    const box = useRef<HTMLDivElement>(null);
    const body = useRef<HTMLDivElement>(null);
    const count = rows.count;
    const [span, setSpan] = useState<Span>({ first: 0, last: count - 1 });
    const measure = () => {
      const el = box.current;
      if (!el || !windowed) return;
      const next = visibleSpan(el.scrollTop - (body.current?.offsetTop ?? 0), el.clientHeight, count);
      setSpan((old) => (old.first === next.first && old.last === next.last ? old : next));
    };
    useLayoutEffect(measure, [windowed, count]);
    useImperativeHandle(handle, () => ({
      centreRow(i) {
        const el = box.current;
        if (!el) return;
        const top = (body.current?.offsetTop ?? 0) + i * ROW_PX + ROW_PX / 2 - el.clientHeight / 2;
        el.scrollTo({ top: Math.max(0, top), behavior: 'smooth' });
      },
    }));
    const first = windowed ? Math.min(span.first, count - 1) : 0;
    const last = windowed ? Math.min(span.last, count - 1) : count - 1;

    return (
      <div
        ref={box}
        onScroll={measure}
        className="relative max-h-[70vh] overflow-auto rounded-xl border border-stone-200 dark:border-slate-800"
      >
        <div role="table" aria-label="100年運表" aria-rowcount={count + 1} className="min-w-[53rem]">
          <div role="rowgroup" className="sticky top-0 z-10">
            <div
              role="row"
              className={`${columns} border-b border-stone-200 bg-stone-50 dark:border-slate-700 dark:bg-slate-950`}
            >
              {HEADERS.map((h) => (
                <div
                  key={h}
                  role="columnheader"
                  className="px-2 py-2 text-xs font-medium whitespace-nowrap text-slate-500 dark:text-slate-400"
                >
                  {h}
                </div>
              ))}
            </div>
          </div>
          <div role="rowgroup" ref={body}>
            <div aria-hidden style={{ height: first * ROW_PX }} />
            {rows.slice(first, last).map((row, offset) => {
              const i = first + offset;
              const isCurrent = row.at.year === currentYear;
              const rule = cycles[i].isBoundary
                ? 'border-t-2 border-t-slate-300 dark:border-t-slate-600'
                : 'border-t border-t-stone-100 dark:border-t-slate-800';
              return (
                // Keyed by age: a new birth year then updates the rows in place instead of remounting them.
                <div
                  key={i}
                  role="row"
                  aria-rowindex={i + 2}
                  className={`${columns} ${rowBox} ${rule} ${rowTint(row.isTenchusatsu, isCurrent)}`}
                  data-current-year={isCurrent || undefined}
                >
                  <CycleCell cycle={cycles[i]} />
                  <div role="cell" className={`${cell} whitespace-nowrap tabular-nums`}>
                    {row.at.year}年{isCurrent && <span className={currentYearBadge}>今年</span>}
                  </div>
                  <div role="cell" className={`${cell} whitespace-nowrap tabular-nums`}>
                    {ages[i]}
                  </div>
                  <div role="cell" className={cell}>
                    <PillarGlyph pillar={row.kanshi} />
                  </div>
                  <div role="cell" className={`${cell} whitespace-nowrap`}>
                    {starLabel(row.shusei)}
                  </div>
                  <div role="cell" className={`${cell} whitespace-nowrap`}>
                    {starLabel(row.jusei)}
                  </div>
                  <div role="cell" className={cell}>
                    {row.isTenchusatsu && <span className={voidBadge}>天中殺</span>}
                  </div>
                  <div role="cell" className={`${cell} py-1 [&>span]:flex-nowrap`}>
                    <RelationChips relations={row.isohou} />
                  </div>
                </div>
              );
            })}
            <div aria-hidden style={{ height: (count - 1 - last) * ROW_PX }} />
          </div>
        </div>
      </div>
    );
  }),
);
