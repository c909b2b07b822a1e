// The hundred-year table: one row per solar year from birth to age 100, with the governing cycle
// drawn once at the top of each span. Scrolls inside its own box under a sticky header.
// On screen only the rows near the box's scrolled view are drawn (every row has the same
// height, so the others are one spacer above and one below): drawing and laying out all 101 rows
// took several frames per keystroke. With windowed false every row is drawn.
import { forwardRef, memo, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import type { StarLabel } from '../../storage/terminology';
import { muted } from '../widgets/ui';
import { currentYearBadge, pillarGlyph, voidBadge } from './cells';
import type { GoverningCycle, YearRows } from './hyakunen';
import { paintRows, type RowPlaces } from './hyakunenPaint';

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
// The rule above a row and its tint follow the marks the year writes (a cycle's first year, this
// year, a void year); this year's indigo stands over a void year's rose.
const rowFrame =
  `${columns} h-11 overflow-hidden [contain-intrinsic-size:0_2.75rem] [content-visibility:auto] ` +
  'border-t border-t-stone-100 dark:border-t-slate-800 ' +
  'data-boundary:border-t-2 data-boundary:border-t-slate-300 dark:data-boundary:border-t-slate-600 ' +
  'data-void-year:bg-rose-50 dark:data-void-year:bg-rose-500/10 ' +
  'data-current-year:bg-indigo-50 dark:data-current-year:bg-indigo-500/15';
const cycleCell =
  `${cell} flex h-full flex-col justify-center gap-0.5 py-1 border-l-4 border-l-transparent data-void-cycle:border-l-rose-500`;

/** One row's elements, the same for every chart; the chart's year is written into them. */
const RowFrame = memo(function RowFrame({ index }: { index: number }) {
  return (
    <div role="row" aria-rowindex={index + 2} className={rowFrame}>
      <div role="cell" data-place="cycle" className={cycleCell}>
        <span data-place="cycle-glyph" className={`${pillarGlyph} empty:hidden`} />
        <span data-place="cycle-line" hidden className="text-[11px] leading-tight whitespace-nowrap text-slate-500 dark:text-slate-400">
          <b data-place="cycle-void" className="ml-1 font-bold text-rose-600 empty:hidden dark:text-rose-400" />
        </span>
      </div>
      <div role="cell" data-place="year" className={`${cell} whitespace-nowrap tabular-nums`}>
        <span data-place="this-year" className={`${currentYearBadge} empty:hidden`} />
      </div>
      <div role="cell" data-place="age" className={`${cell} whitespace-nowrap tabular-nums`} />
      <div role="cell" className={cell}>
        <span data-place="kanshi" className={pillarGlyph} />
      </div>
      <div role="cell" data-place="shusei" className={`${cell} whitespace-nowrap`} />
      <div role="cell" data-place="jusei" className={`${cell} whitespace-nowrap`} />
      <div role="cell" className={cell}>
        <span data-place="void" className={`${voidBadge} empty:hidden`} />
      </div>
      <div role="cell" className={`${cell} py-1 [&>span]:flex-nowrap`}>
        <span data-place="no-relation" className={`${muted} empty:hidden`} />
        <span data-place="chips" hidden className="flex flex-wrap gap-1" />
      </div>
    </div>
  );
});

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
    // Before the browser paints: a frame never shows without its year.
    const places = useRef(new WeakMap<HTMLElement, RowPlaces>());
    useLayoutEffect(() => {
      const frames = [...body.current!.children].filter((child): child is HTMLElement => child.getAttribute('role') === 'row');
      const lines = rows.slice(first, last).map((row, offset) => ({
        row,
        cycle: cycles[first + offset],
        age: ages[first + offset],
        isCurrent: row.at.year === currentYear,
      }));
      paintRows(frames, lines, starLabel, places.current);
    }, [rows, cycles, ages, currentYear, starLabel, first, last]);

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
            {/* Keyed by age: a new birth year then writes into the same frames. */}
            {Array.from({ length: last - first + 1 }, (_, offset) => (
              <RowFrame key={first + offset} index={first + offset} />
            ))}
            <div aria-hidden style={{ height: (count - 1 - last) * ROW_PX }} />
          </div>
        </div>
      </div>
    );
  }),
);
