// Orders of the two register views and the table's row window. Both run over the whole register, so
// sort values are computed once per record rather than inside the comparison.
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

/**
 * The table's order: plain less-than of each column's value (texts by code unit), equal values in
 * the order given. A client without a day stem counts as −1 and one without readings as the empty
 * text, so both come first when ascending.
 */
export function tableOrder(records: readonly CustomerRecord[], sort: TableSort, schoolId: string | null): readonly CustomerRecord[] {
  // The search result is already newest first; sorting it again would change nothing.
  if (sort.column === 'createdAt' && !sort.ascending) return records;
  const keyed = records.map((record, at) => ({ record, at, value: sortValue(record, sort.column, schoolId) }));
  const sign = sort.ascending ? 1 : -1;
  keyed.sort((a, b) => (a.value < b.value ? -sign : a.value > b.value ? sign : a.at - b.at));
  return keyed.map((k) => k.record);
}

export const ROW_HEIGHT = 44;
export const ROW_MARGIN = 8;
export const INITIAL_VISIBLE_HEIGHT = 560;

export interface RowWindow {
  first: number;
  end: number;
  /** Heights of the spacers above and below the drawn rows. */
  above: number;
  below: number;
}

/** Rows first … end − 1 are drawn; the spacers keep the scroll height of all n rows. */
export function rowWindow(scrollTop: number, visibleHeight: number, n: number): RowWindow {
  const first = Math.max(0, Math.floor(scrollTop / ROW_HEIGHT) - ROW_MARGIN);
  const end = Math.min(n, Math.ceil((scrollTop + visibleHeight) / ROW_HEIGHT) + ROW_MARGIN);
  return { first, end, above: first * ROW_HEIGHT, below: Math.max(0, (n - end) * ROW_HEIGHT) };
}
