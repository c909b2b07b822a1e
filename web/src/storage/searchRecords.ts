// The common filter of both register views: day stem, patterns, and a query over name, memo and
// reading dates. Runs on every keystroke over the whole register.
import type { CustomerRecord } from './customerRecord';
import { tagsFor } from './schoolTags';

export interface RegisterFilter {
  query: string;
  nikkan?: string;
  onlyKakuryoku?: boolean;
  schoolId?: string | null;
}

/** Full-width ASCII forms (U+FF01–U+FF5E) become their ASCII characters. */
function foldFullWidth(text: string): string {
  return text.replace(/[\uff01-\uff5e]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
}

const DATE_SIGNS = /[年月日\-.]/g;
const HAS_DATE_SIGN = /[/\-.年月日]/;

/** The pieces of a date query, or null for a query that names no date part. */
function dateQuery(query: string) {
  const pieces = query.replace(DATE_SIGNS, '/').split('/').filter((p) => p !== '');
  return pieces.length === 0 ? null : { pieces, signed: HAS_DATE_SIGN.test(query) };
}

/** One reading date split once: the parts as written and the month and day without leading zeros. */
interface DateKey {
  y: string;
  m: string;
  m2: string;
  d: string;
  d2: string;
}

/** What the query is compared with, and the fields it was worked out from. */
interface SearchKey {
  source: CustomerRecord;
  name: string;
  memo: string;
  dates: DateKey[];
}

function withoutLeadingZeros(part: string): string {
  let i = 0;
  while (i < part.length - 1 && part.charCodeAt(i) === 48) i++;
  return i === 0 ? part : part.slice(i);
}

// By id, so that a record copied with new tags (same name, memo and dates) keeps its key.
const keys = new Map<string, SearchKey>();

function searchKey(record: CustomerRecord): SearchKey {
  const known = keys.get(record.id);
  if (known) {
    const { source } = known;
    if (source === record || (source.name === record.name && source.memo === record.memo && source.kanteiDates === record.kanteiDates))
      return known;
  }
  const dates: DateKey[] = [];
  for (const date of record.kanteiDates ?? []) {
    const parts = date.split('-');
    if (parts.length !== 3) continue; // never matches
    const [y, m, d] = parts;
    dates.push({ y, m, m2: withoutLeadingZeros(m), d, d2: withoutLeadingZeros(d) });
  }
  const key = { source: record, name: record.name.toLowerCase(), memo: (record.memo ?? '').toLowerCase(), dates };
  keys.set(record.id, key);
  return key;
}

// The keys of the list searched last, by position: keystrokes over an unchanged register skip the
// lookups by id. The register's list is replaced, never changed in place, when a client changes.
let lastList: readonly CustomerRecord[] | null = null;
let lastKeys: SearchKey[] = [];

function keysOf(records: readonly CustomerRecord[]): SearchKey[] {
  if (records !== lastList || records.length !== lastKeys.length) {
    lastKeys = records.map(searchKey);
    lastList = records;
  }
  return lastKeys;
}

/** Works out the search keys ahead of the first keystroke (after a load); a saved record gets its own when next searched. */
export function prepareSearchKeys(records: readonly CustomerRecord[]): void {
  keys.clear();
  lastList = null;
  keysOf(newestFirst(records));
}

const isMonth = (date: DateKey, x: string) => x === date.m || x === date.m2;
const isDay = (date: DateKey, x: string) => x === date.d || x === date.d2;

function dateMatches(date: DateKey, q: { pieces: string[]; signed: boolean }): boolean {
  const { pieces } = q;
  if (pieces.length === 3) return date.y === pieces[0] && isMonth(date, pieces[1]) && isDay(date, pieces[2]);
  if (pieces.length === 2)
    return pieces[0].length === 4 ? date.y === pieces[0] && isMonth(date, pieces[1]) : isMonth(date, pieces[0]) && isDay(date, pieces[1]);
  const a = pieces[0];
  if (a.length === 4) return date.y === a;
  if (a === '0') return false;
  return q.signed ? isMonth(date, a) : isMonth(date, a) || isDay(date, a);
}

// Newest first, worked out once per register: every keystroke filters this order instead of
// sorting its result. The sort is stable, so equal times keep the register's order.
const newestFirstOf = new WeakMap<readonly CustomerRecord[], CustomerRecord[]>();

function newestFirst(records: readonly CustomerRecord[]): CustomerRecord[] {
  let sorted = newestFirstOf.get(records);
  if (!sorted) newestFirstOf.set(records, (sorted = [...records].sort((a, b) => b.createdAt - a.createdAt)));
  return sorted;
}

export function searchRecords(records: readonly CustomerRecord[], filter: RegisterFilter): CustomerRecord[] {
  const stem = filter.nikkan ?? '';
  const query = foldFullWidth(filter.query.trim().toLowerCase());
  const ordered = newestFirst(records);
  if (query === '' && stem === '' && !filter.onlyKakuryoku) return ordered.slice();
  const date = query === '' ? null : dateQuery(query);
  const searchKeys = query === '' ? null : keysOf(ordered);
  const kept: CustomerRecord[] = [];
  for (let i = 0; i < ordered.length; i++) {
    const record = ordered[i];
    if (stem !== '' || filter.onlyKakuryoku) {
      const tag = tagsFor(record, filter.schoolId);
      if (stem !== '' && tag.nikkan !== stem) continue;
      if (filter.onlyKakuryoku && tag.kakuryoku.length === 0) continue;
    }
    if (searchKeys !== null) {
      const key = searchKeys[i];
      if (!key.name.includes(query) && !key.memo.includes(query) && !(date !== null && key.dates.some((d) => dateMatches(d, date))))
        continue;
    }
    kept.push(record);
  }
  return kept;
}
