// The 名簿 tab: the whole register as a sortable table. Only the rows near the visible part are drawn
// (fixed row height), and filtering and sorting run only when their inputs change, never on scrolling.
import { memo, useCallback, useEffect, useId, useMemo, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { whenIdle } from '../../app/whenIdle';
import { schoolRegistry } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import type { CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';
import { tagsFor } from '../../storage/schoolTags';
import { searchRecords } from '../../storage/searchRecords';
import { useTermLabel } from '../../storage/terminology';
import { genderLabel, registeredOn } from './CustomerCard';
import { MemoCell } from './MemoCell';
import { openAsClient, sendAsPartner } from './openClient';
import {
  INITIAL_TABLE_SORT,
  INITIAL_VISIBLE_HEIGHT,
  nextTableSort,
  prepareTableOrder,
  ROW_HEIGHT,
  ROW_MARGIN,
  rowWindow,
  tableOrder,
  type TableColumn,
  type TableSort,
} from './registerOrder';
import { ImportConfirmBar, RegisterTransferButtons } from './RegisterTransferButtons';
import { useRegisterTransfer } from './useRegisterTransfer';
import { assignSlots, rowRuns } from './rowSlots';
import { hiddenBox, prepareRegisterGlyphs } from './registerGlyphs';
import { StemFilter } from './StemFilter';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { useFlashNotice } from '../widgets/FlashNotice';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';

const NOTICE_MS = 4000;
// Rows enough to overflow 70 % of any screen height up to 3,000 px.
const FILLS_AREA = 50;
const COLUMN_COUNT = 10;
// The memo takes what is left (at least 10 rem with the table's minimum width); the actions fit the
// armed delete label.
const COLUMN_WIDTHS = ['7rem', '7.5rem', '3rem', '3rem', '5.5rem', '4.5rem', '6.5rem', '6rem', undefined, '12.5rem'];
const compactField =
  'rounded-lg border border-stone-300 bg-white px-2 py-1.5 text-sm text-slate-900 dark:border-slate-700 dark:bg-slate-950 dark:text-slate-100';
// Row styles carry only what they show: every row entering the view is styled and laid out anew.
const rowButton =
  'rounded-lg border border-stone-300 bg-white px-2 py-0.5 text-xs text-slate-700 hover:bg-stone-100 dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700';
const rowDanger = 'rounded-lg border border-rose-600 bg-rose-600 px-2 py-0.5 text-xs font-semibold text-white hover:bg-rose-500';
const cell = 'px-2 whitespace-nowrap';
// Built once rather than on every row render: a scroll or a keystroke renders every row in view.
const rowShape = { height: ROW_HEIGHT };
const rowEven = 'border-b border-stone-100 dark:border-slate-800 ';
const rowOdd = `${rowEven}bg-stone-50 dark:bg-slate-800/40`;
const nameCell = `${cell} truncate font-medium`;
const cutCell = `${cell} truncate`;
const stemCell = `${cell} text-center font-serif`;
const countCell = `${cell} text-right tabular-nums`;
const timeText = `ml-1 ${muted}`;
const tableStyle = 'w-full min-w-[65.5rem] table-fixed border-collapse text-sm text-slate-800 dark:text-slate-200';

let schools: { id: string; label: string }[] | null = null;
const schoolLabelOf = (id: string) => (schools ??= schoolRegistry().map(({ id, label }) => ({ id, label }))).find((s) => s.id === id)?.label ?? id;

const lastOf = (dates: string[] | undefined) => (dates && dates.length > 0 ? dates[dates.length - 1] : null);

/** Why a row is kept drawn where it is while it is out of view: it holds the focus, or its memo editor is open. */
export type RowHold = 'focus' | 'memo';
type HoldRow = (id: string, hold: RowHold, on: boolean) => void;

interface RowProps {
  record: CustomerRecord;
  position: number;
  schoolId: string;
  hold: HoldRow;
  /** Out of view just after the list changed: keeps what it shows until the list has settled. */
  frozen?: boolean;
}

const sameRow = (a: RowProps, b: RowProps) =>
  b.frozen === true || (a.record === b.record && a.position === b.position && a.schoolId === b.schoolId && a.hold === b.hold && a.frozen === b.frozen);

const Row = memo(function Row({ record, position, schoolId, hold }: RowProps) {
  const tag = tagsFor(record, schoolId);
  const id = record.id;
  const remove = useCallback(() => void useRegisterStore.getState().remove(id), [id]);
  const editing = useCallback((open: boolean) => hold(id, 'memo', open), [hold, id]);
  // A row is given another client only when nothing holds it; one that leaves the table lets go.
  useEffect(
    () => () => {
      hold(id, 'focus', false);
      hold(id, 'memo', false);
    },
    [hold, id],
  );
  return (
    <tr
      style={rowShape}
      className={position % 2 === 1 ? rowOdd : rowEven}
      onFocus={() => hold(id, 'focus', true)}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) hold(id, 'focus', false);
      }}
    >
      <td className={nameCell} data-whole="">
        {record.name}
      </td>
      <td className={cutCell}>
        {record.birthday}
        {/* Always there, so a row given another client changes text rather than elements. */}
        <small className={timeText}>{record.birthtime ?? ''}</small>
      </td>
      <td className={cell}>{genderLabel(record.gender)}</td>
      <td className={stemCell}>{tag.nikkan}</td>
      <td className={cutCell} data-whole="">
        {tag.kakuryoku.length > 0 ? tag.kakuryoku.join('・') : '—'}
      </td>
      <td className={countCell}>{record.kanteiDates?.length ?? 0}</td>
      <td className={cell}>{lastOf(record.kanteiDates) ?? '—'}</td>
      <td className={cell}>{registeredOn(record.createdAt)}</td>
      <td className="px-1">
        <MemoCell record={record} onEditing={editing} />
      </td>
      <td className={cell}>
        <div className="flex gap-1">
          <button type="button" className={rowButton} onClick={() => openAsClient(record)}>
            鑑定
          </button>
          <button type="button" className={rowButton} onClick={() => sendAsPartner(record)}>
            相性
          </button>
          {/* Armed for this client only: a row given another client shows it disarmed. */}
          <ConfirmButton owner={id} label="削除" confirmLabel="本当に削除？" className={rowButton} confirmClassName={rowDanger} onConfirm={remove} />
        </div>
      </td>
    </tr>
  );
}, sameRow);

const holdNothing: HoldRow = () => {};

/**
 * Shows the whole text of a cut-off cell (marked data-whole) as its tooltip. The title is set when the
 * pointer moves over the cell rather than on every redraw: a changed title makes the web engine
 * restyle the element, and a search keystroke or a scroll gives most rows new text.
 */
function showWholeText(event: React.PointerEvent) {
  const element = (event.target as Element).closest?.('[data-whole]');
  if (!(element instanceof HTMLElement)) return;
  const text = element.textContent ?? '';
  const tip = text === '—' ? '' : text;
  if (element.title !== tip) element.title = tip;
}

/**
 * Draws one row hidden, lays it out and takes it away. The first row of a session sets up the rows'
 * code, styles and fonts, which would otherwise fall on the first opening of the tab; the register
 * views call this once the page is idle.
 */
export function warmTableRow(record: CustomerRecord, schoolId: string): void {
  const box = hiddenBox('70rem');
  document.body.append(box);
  const root = createRoot(box);
  try {
    flushSync(() =>
      root.render(
        <table className={tableStyle}>
          <tbody>
            <Row record={record} position={1} schoolId={schoolId} hold={holdNothing} />
          </tbody>
        </table>,
      ),
    );
    void box.offsetHeight;
  } finally {
    root.unmount();
    box.remove();
  }
}

let rowWarmed = false;

/** Warms the table row once per session, in idle time, as soon as the register has a client. Returns the cancel. */
export function prepareTableRow(records: readonly CustomerRecord[], schoolId: string): () => void {
  if (rowWarmed || records.length === 0) return () => {};
  return whenIdle(() => {
    rowWarmed = true;
    warmTableRow(records[0], schoolId);
  });
}

// Redrawn when the order changes, not on every search keystroke.
const SortHeader = memo(function SortHeader({ column, text, sort, onSort }: { column: TableColumn; text: string; sort: TableSort; onSort(c: TableColumn): void }) {
  const sorted = sort.column === column;
  return (
    <th scope="col" aria-sort={sorted ? (sort.ascending ? 'ascending' : 'descending') : 'none'} className="px-2 py-2 text-left font-medium whitespace-nowrap">
      <button type="button" title="クリックで並べ替え" className="hover:text-amber-600 dark:hover:text-amber-300" onClick={() => onSort(column)}>
        {text}
        {sorted ? (sort.ascending ? ' ▲' : ' ▼') : ''}
      </button>
    </th>
  );
});

// The scroller is at most 70 % of the window high (max-h-[70vh]); a short list makes it lower. The
// rows to draw are worked out for the full height all the same: the next keystroke may lengthen the
// list, and its rows in view belong in that keystroke's frame, not in the one after the scroller has
// been measured again.
const visibleHeight = (observed: number) => Math.max(observed, typeof window === 'undefined' ? 0 : window.innerHeight * 0.7);

// A jump shows the rows in view alone; the margin rows around them follow once scrolling pauses.
const MARGIN_AFTER_MS = 120;

/** The scroller and its height as last laid out (kept up to date by a resize observer, never read from layout). */
interface Scroller {
  element: React.RefObject<HTMLDivElement | null>;
  height: React.RefObject<number>;
}

/**
 * Follows the scroller's height from the table's first frame, so that the rows drawn in the next one
 * know it without asking for a layout in the middle of their task.
 */
function useScroller(): Scroller {
  const element = useRef<HTMLDivElement>(null);
  const height = useRef(INITIAL_VISIBLE_HEIGHT);
  useEffect(() => {
    const observed = element.current;
    if (!observed || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver((entries) => {
      height.current = visibleHeight(entries[entries.length - 1].contentRect.height) || height.current;
    });
    observer.observe(observed);
    return () => observer.disconnect();
  }, []);
  return useMemo(() => ({ element, height }), []);
}

/**
 * Which rows to draw; it changes only when the first or last row in view changes. The scroll
 * position is read on the scroller's own events, so scrolling re-renders the rows and nothing else.
 * A scroll that lands past the drawn rows (a jump, a dragged scroll bar) draws no margin: every row
 * is redrawn then, and rows out of view would only lengthen the frame.
 */
function useRowWindow(scroller: Scroller) {
  // Opening the table draws the rows in view alone too; the margin follows as after a jump.
  const [view, setView] = useState(() => ({ scrollTop: 0, height: scroller.height.current, margin: 0 }));
  useEffect(() => {
    const element = scroller.element.current;
    if (!element) return;
    let height = view.height;
    let timer = 0;
    // What was last handed to the rows; only this effect changes it.
    let current = view;
    const show = (next: typeof current) => {
      current = next;
      setView(next);
    };
    const later = () => {
      clearTimeout(timer);
      timer = window.setTimeout(() => current.margin === 0 && show({ ...current, margin: ROW_MARGIN }), MARGIN_AFTER_MS);
    };
    if (current.margin === 0) later();
    const update = () => {
      const scrollTop = element.scrollTop;
      const top = Math.floor(scrollTop / ROW_HEIGHT);
      const bottom = Math.ceil((scrollTop + height) / ROW_HEIGHT);
      // The same rows in view (a second event for one scroll, a scroll within a row) change nothing.
      if (top === Math.floor(current.scrollTop / ROW_HEIGHT) && bottom === Math.ceil((current.scrollTop + current.height) / ROW_HEIGHT)) return;
      const drawn = rowWindow(current.scrollTop, current.height, Infinity, current.margin);
      const margin = top < drawn.end && bottom > drawn.first ? ROW_MARGIN : 0;
      if (margin === 0) later();
      show({ scrollTop, height, margin });
    };
    element.addEventListener('scroll', update, { passive: true });
    // The observer's first report comes after the next layout and reads the position then; without
    // one, both are read now.
    let observer: ResizeObserver | null = null;
    if (typeof ResizeObserver === 'undefined') {
      height = visibleHeight(element.clientHeight) || height;
      update();
    } else {
      observer = new ResizeObserver((entries) => {
        height = visibleHeight(entries[entries.length - 1].contentRect.height) || height;
        update();
      });
      observer.observe(element);
    }
    return () => {
      observer?.disconnect();
      element.removeEventListener('scroll', update);
      clearTimeout(timer);
    };
    // The view it starts from is the one of the first render.
  }, [scroller]);
  return view;
}

/** The rows held in place (focus, open memo editor) by client id. */
function useHeldRows() {
  const [held, setHeld] = useState<ReadonlyMap<string, ReadonlySet<RowHold>>>(new Map());
  // Read by `hold`, so that letting go of a row nothing holds (every recycled row does) costs no render.
  const current = useRef(held);
  const hold = useCallback<HoldRow>((id, why, on) => {
    const reasons = current.current.get(id);
    if ((reasons?.has(why) ?? false) === on) return;
    const next = new Map(current.current);
    const changed = new Set(reasons);
    if (on) changed.add(why);
    else changed.delete(why);
    if (changed.size > 0) next.set(id, changed);
    else next.delete(id);
    current.current = next;
    setHeld(next);
  }, []);
  return { held, hold };
}

/**
 * The list as it was MARGIN_AFTER_MS ago at the latest. Until a new list (a search keystroke, a sort)
 * has stood that long, the rows drawn out of view keep showing what they showed, so that the change
 * redraws the rows in view alone; the others follow, as the margin does after a jump.
 */
function useSettledList(shown: readonly CustomerRecord[]) {
  const [settled, setSettled] = useState(shown);
  useEffect(() => {
    if (settled === shown) return;
    const timer = window.setTimeout(() => setSettled(shown), MARGIN_AFTER_MS);
    return () => clearTimeout(timer);
  }, [settled, shown]);
  return settled;
}

function VisibleRows({ shown, schoolId, scroller }: { shown: readonly CustomerRecord[]; schoolId: string; scroller: Scroller }) {
  const view = useRowWindow(scroller);
  const { held, hold } = useHeldRows();
  const changing = useSettledList(shown) !== shown;
  // Slots are worked out from the previous render's; a render React throws away assigns the same.
  const slotsRef = useRef<ReadonlyMap<string, number>>(new Map());
  const withMargin = rowWindow(view.scrollTop, view.height, shown.length, view.margin);
  const seen = changing ? rowWindow(view.scrollTop, view.height, shown.length, 0) : withMargin;
  // A changed list that needs more rows than are drawn (after a search that found nobody) builds the
  // rows in view alone; the margin's rows are built once the list has settled.
  const inView = changing && slotsRef.current.size < withMargin.end - withMargin.first ? seen : withMargin;
  const heldAt = held.size === 0 ? [] : shown.flatMap((record, i) => (held.has(record.id) ? [i] : []));
  const runs = rowRuns(inView.first, inView.end, heldAt, shown.length, ROW_HEIGHT);
  const drawn = runs.flatMap((run) => (run.kind === 'rows' ? shown.slice(run.first, run.end) : []));
  const listRef = useRef(shown);
  const listChanged = listRef.current !== shown;
  listRef.current = shown;
  const slots = (slotsRef.current = assignSlots(
    slotsRef.current,
    drawn.map((record) => record.id),
    listChanged ? (id) => held.has(id) : undefined,
  ));
  // One flat list: rows keep their elements when a held row adds runs before them.
  return runs.flatMap((run, r) =>
    run.kind === 'gap'
      ? [<tr key={r === 0 ? 'above' : r === runs.length - 1 ? 'below' : `gap-${r}`} aria-hidden="true" style={{ height: run.height }} />]
      : shown
          .slice(run.first, run.end)
          .map((record, i) => {
            const position = run.first + i;
            const frozen = changing && (position < seen.first || position >= seen.end);
            return <Row key={slots.get(record.id)} record={record} position={position} schoolId={schoolId} hold={hold} frozen={frozen} />;
          }),
  );
}

const NoneFound = () => (
  <tr>
    <td colSpan={COLUMN_COUNT} className={`px-2 py-6 text-center ${muted}`}>
      該当する顧客がいません
    </td>
  </tr>
);

/**
 * False until the view has been painted once. Opening the tab then draws the toolbar and the empty
 * table in one frame and the rows in the next, rather than everything in one long frame.
 */
function usePaintedOnce() {
  const [painted, setPainted] = useState(false);
  useEffect(() => {
    let timer = 0;
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setPainted(true), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, []);
  return painted;
}

export function RegisterTable() {
  const records = useRegisterStore((s) => s.records);
  const status = useRegisterStore((s) => s.status);
  const error = useRegisterStore((s) => s.error);
  const migrating = useRegisterStore((s) => s.migrating);
  const schoolId = useChartStore((s) => s.schoolId);
  const stemLabel = useTermLabel()('nikkan');
  const [query, setQuery] = useState('');
  const [nikkan, setNikkan] = useState('');
  const [onlyKakuryoku, setOnlyKakuryoku] = useState(false);
  const [sort, setSort] = useState<TableSort>(INITIAL_TABLE_SORT);
  const { notice, flash } = useFlashNotice(NOTICE_MS);
  const transfer = useRegisterTransfer(flash);
  const scroller = useScroller();
  const ids = useId();
  const painted = usePaintedOnce();

  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);

  const filtered = useMemo(
    () => searchRecords(records, { query, nikkan, onlyKakuryoku, schoolId }),
    [records, query, nikkan, onlyKakuryoku, schoolId],
  );
  useEffect(() => prepareTableOrder(records, schoolId), [records, schoolId]);
  useEffect(() => prepareRegisterGlyphs(records), [records]);
  const shown = useMemo(() => tableOrder(filtered, sort, schoolId, records), [filtered, sort, schoolId, records]);
  const schoolLabel = schoolLabelOf(schoolId);
  const onSort = useCallback((column: TableColumn) => setSort((current) => nextTableSort(current, column)), []);

  const header = (column: TableColumn, text: string) => <SortHeader column={column} text={text} sort={sort} onSort={onSort} />;

  return (
    <Section heading="顧客名簿（一覧表）">
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <label htmlFor={`${ids}-search`} className="sr-only">
          一覧を検索
        </label>
        <input
          id={`${ids}-search`}
          type="search"
          autoComplete="off"
          className={`${compactField} w-64`}
          placeholder="氏名・メモ・鑑定日で検索"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <label htmlFor={`${ids}-stem`} className="sr-only">
          日干で絞り込み
        </label>
        <StemFilter id={`${ids}-stem`} className={compactField} value={nikkan} onChange={setNikkan} />
        <label className="flex items-center gap-1.5 text-sm text-slate-700 dark:text-slate-300">
          <input type="checkbox" className="size-4 accent-amber-500" checked={onlyKakuryoku} onChange={(e) => setOnlyKakuryoku(e.target.checked)} />
          格・局ありのみ
        </label>
        <span className={`text-sm tabular-nums ${muted}`}>{`${shown.length} / ${records.length} 件`}</span>
        <div className="ml-auto flex gap-2">
          <RegisterTransferButtons transfer={transfer} />
        </div>
      </div>
      {notice !== null && (
        <p role="status" className="mt-3 text-sm whitespace-pre-line text-emerald-700 dark:text-emerald-300">
          {notice}
        </p>
      )}
      {transfer.confirmation !== null && (
        <div className="mt-3">
          <ImportConfirmBar transfer={transfer} />
        </div>
      )}
      {error !== null && (
        <p role="alert" className="mt-3 text-sm text-rose-600 dark:text-rose-300">
          {error}
        </p>
      )}
      {migrating !== null && (
        <p className="mt-3 text-sm text-amber-700 dark:text-amber-300">
          {`流派タグを準備中… ${migrating.done} / ${migrating.total} 件（バックグラウンド処理のため操作は継続できます）`}
        </p>
      )}
      {/* Contained, so rows scrolling into view are laid out and painted without the rest of the page.
          A list that overflows the area anyway gets its full height up front, so that redrawn rows
          never make the page lay itself out again. */}
      <div
        ref={scroller.element}
        className={`mt-4 max-h-[70vh] overflow-auto rounded-lg border border-stone-200 dark:border-slate-800 ${
          shown.length >= FILLS_AREA ? 'h-[70vh] [contain:strict]' : '[contain:content]'
        }`}
      >
        {/* Fixed columns: rows coming into view neither shift the columns nor make the table measure them. */}
        <table className={tableStyle} onPointerMove={showWholeText}>
          <colgroup>
            {COLUMN_WIDTHS.map((width, i) => (
              <col key={i} style={width ? { width } : undefined} />
            ))}
          </colgroup>
          <thead className="sticky top-0 z-10 bg-stone-100 text-xs text-slate-600 dark:bg-slate-800 dark:text-slate-300">
            <tr>
              {header('name', '氏名')}
              {header('birthday', '生年月日')}
              {header('gender', '性別')}
              {header('nikkan', stemLabel)}
              {header('kakuryoku', '格・局')}
              {header('kanteiCount', '鑑定回数')}
              {header('lastKantei', '最終鑑定日')}
              {header('createdAt', '登録日')}
              <th scope="col" className="px-2 py-2 text-left font-medium">
                メモ
              </th>
              <th scope="col" className="px-2 py-2 text-left font-medium">
                操作
              </th>
            </tr>
          </thead>
          <tbody>
            {status === 'idle' || status === 'loading' ? (
              <tr>
                <td colSpan={COLUMN_COUNT} className={`px-2 py-6 text-center ${muted}`}>
                  読み込み中…
                </td>
              </tr>
            ) : painted ? (
              // Stays mounted when a search finds nobody, so the next keystroke does not set up the
              // row window (and measure the table) again.
              <>
                <VisibleRows shown={shown} schoolId={schoolId} scroller={scroller} />
                {shown.length === 0 && <NoneFound />}
              </>
            ) : shown.length === 0 ? (
              <NoneFound />
            ) : (
              // Keeps the scroll height of all the rows until they are drawn.
              <tr aria-hidden="true" style={{ height: shown.length * ROW_HEIGHT }} />
            )}
          </tbody>
        </table>
      </div>
      <p className={`mt-3 text-xs leading-relaxed ${muted}`}>
        {`列ヘッダのクリックで並べ替え、メモはセル内で直接編集できます（自動保存）。 日干・格局は選択中の流派（${schoolLabel}）の事前計算キャッシュを表示しています。 鑑定日の追加・削除などの詳細管理はクイック名簿（各タブ上部）のカードから行えます。`}
      </p>
    </Section>
  );
}
