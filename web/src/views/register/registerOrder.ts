// Orders of the two register views and the table's row window. Both run over the whole register, so
// sort values are computed once per record rather than inside the comparison.
import { whenIdle } from '../../app/whenIdle';
import { STEMS } from '../../engine';
import type { CustomerRecord } from '../../storage/customerRecord';
import { tagsFor } from '../../storage/schoolTags';

export type QuickSort = 'newest' | 'oldest' | 'name' | 'lastKantei';

export const QUICK_SORT_LABELS: Record<QuickSort, string> = {
  newest: '並び: 登録が新しい順',
  oldest: '並び: 登録が古い順',
  name: '並び: 名前順',
  lastKantei: '並び: 最終鑑定日順',
};

const lastDate = (record: CustomerRecord): string | null => {
  const dates = record.kanteiDates;
  return dates && dates.length > 0 ? dates[dates.length - 1] : null;
};

let japanese: Intl.Collator | null = null;

/**
 * The quick register's order of a search result. The result already comes newest first, so that
 * order is handed back as it is.
 */
export function quickOrder(records: readonly CustomerRecord[], sort: QuickSort): readonly CustomerRecord[] {
  if (sort === 'newest') return records;
  const list = [...records];
  switch (sort) {
    case 'oldest':
      return list.sort((a, b) => a.createdAt - b.createdAt);
    case 'name': {
      const collator = (japanese ??= new Intl.Collator('ja'));
      return list.sort((a, b) => collator.compare(a.name, b.name));
    }
    case 'lastKantei':
      return list.sort((a, b) => {
        const x = lastDate(a);
        const y = lastDate(b);
        if (x === y) return b.createdAt - a.createdAt;
        // Clients never read for come after every client with a reading.
        if (x === null) return 1;
        if (y === null) return -1;
        return x < y ? 1 : -1;
      });
  }
}

export type TableColumn = 'name' | 'birthday' | 'gender' | 'nikkan' | 'kakuryoku' | 'kanteiCount' | 'lastKantei' | 'createdAt';

export interface TableSort {
  column: TableColumn;
  ascending: boolean;
}

export const INITIAL_TABLE_SORT: TableSort = { column: 'createdAt', ascending: false };

/** Clicking the sorted column turns it round; another column starts ascending. */
export const nextTableSort = (current: TableSort, column: TableColumn): TableSort =>
  current.column === column ? { column, ascending: !current.ascending } : { column, ascending: true };

const stemIndex = (stem: string) => (STEMS as readonly string[]).indexOf(stem);

function sortValue(record: CustomerRecord, column: TableColumn, schoolId: string | null): string | number {
  switch (column) {
    case 'name':
      return record.name;
    case 'birthday':
      return record.birthday;
    case 'gender':
      return record.gender;
    case 'nikkan':
      return stemIndex(tagsFor(record, schoolId).nikkan);
    case 'kakuryoku':
      return tagsFor(record, schoolId).kakuryoku.length;
    case 'kanteiCount':
      return record.kanteiDates?.length ?? 0;
    case 'lastKantei':
      return lastDate(record) ?? '';
    case 'createdAt':
      return record.createdAt;
  }
}

// Each column's values ranked once per register (and school): the register is replaced on every
// change, so the ranks live exactly as long as it does. One map gives each record's place in the
// register and the ranks are numbers by place, so a register of thousands keeps a single map
// rather than one per column for the page's garbage collections to go through.
interface RegisterRanks {
  place: Map<CustomerRecord, number>;
  byColumn: Map<string, Int32Array>;
}
const ranks = new WeakMap<readonly CustomerRecord[], RegisterRanks>();

function ranksOf(register: readonly CustomerRecord[], column: TableColumn, schoolId: string | null): { place: Map<CustomerRecord, number>; rank: Int32Array } {
  let known = ranks.get(register);
  if (!known) ranks.set(register, (known = { place: new Map(register.map((record, i) => [record, i])), byColumn: new Map() }));
  const { place, byColumn } = known;
  const key = `${column}\u0000${schoolId ?? ''}`;
  let rank = byColumn.get(key);
  if (rank) return { place, rank };
  const values = register.map((record) => sortValue(record, column, schoolId));
  // A column holds only texts or only numbers; numbers are ranked numerically, texts by code unit.
  const distinct = [...new Set<string | number>(values)];
  if (typeof distinct[0] === 'number') distinct.sort((a, b) => (a as number) - (b as number));
  else distinct.sort();
  const order = new Map(distinct.map((value, i) => [value, i]));
  rank = Int32Array.from(values, (value) => order.get(value)!);
  byColumn.set(key, rank);
  return { place, rank };
}

const RANKED_COLUMNS: TableColumn[] = ['name', 'birthday', 'gender', 'nikkan', 'kakuryoku', 'kanteiCount', 'lastKantei', 'createdAt'];

/**
 * Ranks the register's columns one at a time while the page is idle, so the first click on a header
 * finds its ranks ready. Returns the cancel.
 */
export function prepareTableOrder(register: readonly CustomerRecord[], schoolId: string | null): () => void {
  let next = 0;
  let cancel = () => {};
  const step = () => {
    ranksOf(register, RANKED_COLUMNS[next++], schoolId);
    if (next < RANKED_COLUMNS.length) cancel = whenIdle(step);
  };
  cancel = whenIdle(step);
  return () => cancel();
}

/**
 * The table's order: plain less-than of each column's value (texts by code unit), equal values in
 * the order given. A client without a day stem counts as −1 and one without readings as the empty
 * text, so both come first when ascending. `register` is the whole register the records were
 * filtered from; its ranks are reused for every search and direction.
 */
export function tableOrder(
  records: readonly CustomerRecord[],
  sort: TableSort,
  schoolId: string | null,
  register: readonly CustomerRecord[] = records,
): readonly CustomerRecord[] {
  // The search result is already newest first; sorting it again would change nothing.
  if (sort.column === 'createdAt' && !sort.ascending) return records;
  const n = records.length;
  // One number per row, rank then position, so a plain numeric sort needs no comparison function.
  const keys = new Float64Array(n);
  const fill = (ranked: readonly CustomerRecord[]) => {
    const { place, rank } = ranksOf(ranked, sort.column, schoolId);
    for (let i = 0; i < n; i++) {
      const at = place.get(records[i]);
      if (at === undefined) return false;
      const r = rank[at];
      keys[i] = (sort.ascending ? r : n + ranked.length - r) * n + i;
    }
    return true;
  };
  // Records from elsewhere are ranked among themselves.
  if (!fill(register)) fill(records);
  keys.sort();
  const ordered = new Array<CustomerRecord>(n);
  for (let i = 0; i < n; i++) ordered[i] = records[keys[i] % n];
  return ordered;
}

export const ROW_HEIGHT = 44;
export const ROW_MARGIN = 4;
export const INITIAL_VISIBLE_HEIGHT = 560;

export interface RowWindow {
  first: number;
  end: number;
  /** Heights of the spacers above and below the drawn rows. */
  above: number;
  below: number;
}

/**
 * Rows first … end − 1 are drawn: those in view and `margin` more each side; the spacers keep the
 * scroll height of all n rows.
 */
export function rowWindow(scrollTop: number, visibleHeight: number, n: number, margin = ROW_MARGIN): RowWindow {
  const first = Math.max(0, Math.floor(scrollTop / ROW_HEIGHT) - margin);
  const end = Math.min(n, Math.ceil((scrollTop + visibleHeight) / ROW_HEIGHT) + margin);
  return { first, end, above: first * ROW_HEIGHT, below: Math.max(0, (n - end) * ROW_HEIGHT) };
}
