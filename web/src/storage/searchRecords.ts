// The common filter of both register views: day stem, patterns, and a query over name, memo and
// reading dates. Runs on every keystroke over the whole register.
import type { CustomerRecord } from './customerRecord';
import { nextTask } from './nextTask';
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
function dateQuery(query: string): DateQuery | null {
  const pieces = query.replace(DATE_SIGNS, '/').split('/').filter((p) => p !== '');
  if (pieces.length === 0) return null;
  const digits = pieces.every((p) => DIGITS.test(p));
  return {
    pieces,
    signed: HAS_DATE_SIGN.test(query),
    digits,
    single: digits && pieces.length === 1 ? `|${pieces[0]}|` : null,
    joined: digits && (pieces.length === 2 || pieces.length === 3) ? `|${pieces.join('/')}|` : null,
  };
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
  /** A reading date with a part other than digits (only an imported record has one). */
  oddDates: boolean;
  /** For a query of one number: the years, the months, and the months and days of the dates, each between bars. */
  years: string;
  months: string;
  monthsAndDays: string;
  /** For a query of two or three numbers: every way of writing each date's year/month, month/day and year/month/day, between bars. */
  yearMonths: string;
  monthDays: string;
  fullDates: string;
}

function withoutLeadingZeros(part: string): string {
  let i = 0;
  while (i < part.length - 1 && part.charCodeAt(i) === 48) i++;
  return i === 0 ? part : part.slice(i);
}

const DIGITS = /^[0-9]+$/;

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
  let oddDates = false;
  let years = '|';
  let months = '|';
  let days = '';
  let yearMonths = '|';
  let monthDays = '|';
  let fullDates = '|';
  for (const date of record.kanteiDates ?? []) {
    const parts = date.split('-');
    if (parts.length !== 3) continue; // never matches
    const [y, m, d] = parts;
    if (!DIGITS.test(y) || !DIGITS.test(m) || !DIGITS.test(d)) oddDates = true;
    const key = { y, m, m2: withoutLeadingZeros(m), d, d2: withoutLeadingZeros(d) };
    dates.push(key);
    years += `${y}|`;
    months += `${key.m}|${key.m2}|`;
    days += `${key.d}|${key.d2}|`;
    for (const month of new Set([key.m, key.m2])) {
      yearMonths += `${y}/${month}|`;
      for (const day of new Set([key.d, key.d2])) {
        monthDays += `${month}/${day}|`;
        fullDates += `${y}/${month}/${day}|`;
      }
    }
  }
  const key = {
    source: record,
    name: record.name.toLowerCase(),
    memo: (record.memo ?? '').toLowerCase(),
    dates,
    oddDates,
    years,
    months,
    monthsAndDays: months + days,
    yearMonths,
    monthDays,
    fullDates,
  };
  keys.set(record.id, key);
  return key;
}

// The keys of the list searched last, by position: keystrokes over an unchanged register skip the
// lookups by id. The register's list is replaced, never changed in place, when a client changes.
let lastList: readonly CustomerRecord[] | null = null;
let lastKeys: SearchKey[] = [];
let lastOdd = false;

function keysOf(records: readonly CustomerRecord[]): SearchKey[] {
  if (records !== lastList || records.length !== lastKeys.length) {
    lastKeys = records.map(searchKey);
    lastOdd = lastKeys.some((key) => key.oddDates);
    lastList = records;
  }
  return lastKeys;
}

/** Records whose keys are worked out in one task of the preparation. */
export const PREPARE_SLICE = 1000;
let preparation = 0;

/**
 * Works out the search keys ahead of the first keystroke (after a load), a slice per task so that
 * the page stays responsive; a search meanwhile works out what is still missing itself. A saved
 * record gets its own key when next searched.
 */
export function prepareSearchKeys(records: readonly CustomerRecord[]): void {
  keys.clear();
  lastList = null;
  lastKeys = [];
  const run = ++preparation;
  const ordered = newestFirst(records);
  let next = 0;
  const slice = () => {
    // A newer preparation, or a search that has worked out the keys of this very list, ends this one.
    if (run !== preparation || lastList === ordered) return;
    const end = Math.min(ordered.length, next + PREPARE_SLICE);
    for (; next < end; next++) searchKey(ordered[next]);
    if (next < ordered.length) void nextTask().then(slice);
    else if (lastList === null) keysOf(ordered);
  };
  slice();
}

const isMonth = (date: DateKey, x: string) => x === date.m || x === date.m2;
const isDay = (date: DateKey, x: string) => x === date.d || x === date.d2;

interface DateQuery {
  pieces: string[];
  signed: boolean;
  /** Every piece is digits; otherwise only an odd reading date could match. */
  digits: boolean;
  /** The one piece between bars, for a query of one number. */
  single: string | null;
  /** The pieces joined by slashes between bars, for a query of two or three numbers. */
  joined: string | null;
}

function dateMatches(date: DateKey, q: DateQuery): boolean {
  const { pieces } = q;
  if (pieces.length === 3) return date.y === pieces[0] && isMonth(date, pieces[1]) && isDay(date, pieces[2]);
  if (pieces.length === 2)
    return pieces[0].length === 4 ? date.y === pieces[0] && isMonth(date, pieces[1]) : isMonth(date, pieces[0]) && isDay(date, pieces[1]);
  const a = pieces[0];
  if (a.length === 4) return date.y === a;
  if (a === '0') return false;
  return q.signed ? isMonth(date, a) : isMonth(date, a) || isDay(date, a);
}

type WrittenDates = 'years' | 'months' | 'monthsAndDays' | 'yearMonths' | 'monthDays' | 'fullDates';

/**
 * For dates with digits only: the search key's text in which the query is looked for, and the text;
 * null when no such date can match; undefined when the dates must be gone through one by one.
 */
function writtenQuery(q: DateQuery): { field: WrittenDates; text: string } | null | undefined {
  if (!q.digits) return null;
  // One number is looked for among the parts as text, without going through the dates one by one.
  if (q.single !== null) {
    const a = q.pieces[0];
    if (a.length === 4) return { field: 'years', text: q.single };
    if (a === '0') return null;
    return { field: q.signed ? 'months' : 'monthsAndDays', text: q.single };
  }
  // Two or three numbers likewise, among the ways each date can be written.
  if (q.joined !== null) {
    const { pieces } = q;
    return { field: pieces.length === 3 ? 'fullDates' : pieces[0].length === 4 ? 'yearMonths' : 'monthDays', text: q.joined };
  }
  return undefined;
}

function anyDateMatches(key: SearchKey, q: DateQuery): boolean {
  if (!key.oddDates) {
    const written = writtenQuery(q);
    if (written === null) return false;
    if (written !== undefined) return key[written.field].includes(written.text);
  }
  const { dates } = key;
  for (let i = 0; i < dates.length; i++) if (dateMatches(dates[i], q)) return true;
  return false;
}

// Newest first, worked out once per register: every keystroke filters this order instead of
// sorting its result. The sort is stable, so equal times keep the register's order.
const newestFirstOf = new WeakMap<readonly CustomerRecord[], CustomerRecord[]>();

function newestFirst(records: readonly CustomerRecord[]): CustomerRecord[] {
  let sorted = newestFirstOf.get(records);
  if (!sorted) newestFirstOf.set(records, (sorted = [...records].sort((a, b) => b.createdAt - a.createdAt)));
  return sorted;
}

/**
 * The last search by query: the positions (in the newest-first list) of the records whose name or
 * memo held the query and that passed the tag filters. A query that holds the last one within it
 * can only be found by name or memo among those, so typing on searches them alone.
 */
interface TextHits {
  list: readonly CustomerRecord[];
  tags: string;
  query: string;
  positions: Int32Array;
}
let lastHits: TextHits | null = null;

export function searchRecords(records: readonly CustomerRecord[], filter: RegisterFilter): CustomerRecord[] {
  const stem = filter.nikkan ?? '';
  const query = foldFullWidth(filter.query.trim().toLowerCase());
  const ordered = newestFirst(records);
  if (query === '' && stem === '' && !filter.onlyKakuryoku) return ordered.slice();
  const byTag = stem !== '' || filter.onlyKakuryoku === true;
  const passesTags = (record: CustomerRecord) => {
    const tag = tagsFor(record, filter.schoolId);
    return (stem === '' || tag.nikkan === stem) && (!filter.onlyKakuryoku || tag.kakuryoku.length > 0);
  };
  if (query === '') return byTag ? ordered.filter(passesTags) : ordered.slice();

  const date = dateQuery(query);
  const searchKeys = keysOf(ordered);
  const tags = `${stem}\u0000${filter.onlyKakuryoku === true}\u0000${filter.schoolId ?? ''}`;
  const kept: CustomerRecord[] = [];
  const hits: number[] = [];
  const earlier = lastHits;
  if (
    earlier !== null && earlier.list === ordered && earlier.tags === tags && query.includes(earlier.query) &&
    // Reading dates do not narrow the same way: "1" does not find every client that "12" does.
    (date === null || (!date.digits && !lastOdd))
  ) {
    const { positions } = earlier;
    for (let j = 0; j < positions.length; j++) {
      const i = positions[j];
      const key = searchKeys[i];
      if (!key.name.includes(query) && !key.memo.includes(query)) continue;
      hits.push(i);
      kept.push(ordered[i]);
    }
  } else {
    // Where no reading date has other parts than digits (the usual register), the date part of the
    // query is worked out once here rather than for each record.
    const written = date === null ? null : lastOdd ? undefined : writtenQuery(date);
    for (let i = 0; i < ordered.length; i++) {
      const record = ordered[i];
      if (byTag && !passesTags(record)) continue;
      const key = searchKeys[i];
      if (key.name.includes(query) || key.memo.includes(query)) hits.push(i);
      else if (written === null) continue;
      else if (written !== undefined ? !key[written.field].includes(written.text) : !anyDateMatches(key, date!)) continue;
      kept.push(record);
    }
  }
  lastHits = { list: ordered, tags, query, positions: Int32Array.from(hits) };
  return kept;
}
