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
  return { pieces, signed: HAS_DATE_SIGN.test(query) };
}

/** One reading date split: the parts as written and the month and day without leading zeros. */
interface DateKey {
  y: string;
  m: string;
  m2: string;
  d: string;
  d2: string;
}

function withoutLeadingZeros(part: string): string {
  let i = 0;
  while (i < part.length - 1 && part.charCodeAt(i) === 48) i++;
  return i === 0 ? part : part.slice(i);
}

// The names and memos of the whole register, lower-cased, make one text and the reading dates
// another; a keystroke scans each once instead of testing every client's own strings. Thousands of
// small strings kept per client would also lengthen every garbage collection of the page.
const TEXT_END = '\u0000';
const DATE_END = '\n';

/** The texts a register is searched in, worked out once per list (a slice per task after a load). */
interface SearchIndex {
  list: readonly CustomerRecord[];
  slices: number;
  textParts: string[];
  dateParts: string[];
  /** Per client: its name, TEXT_END, its memo, TEXT_END. */
  texts: string;
  /** Per client: DATE_END, each reading date followed by DATE_END, then TEXT_END. */
  dates: string;
  /** Where each client's part starts; the last of the n + 1 is the end of the text. */
  textStarts: Int32Array;
  dateStarts: Int32Array;
  /** A name, memo or date holds an end character: the register is then searched client by client. */
  odd: boolean;
  /** Some reading date holds more than digits and dashes (an imported one): queries of words may find it. */
  wordy: boolean;
}

let index: SearchIndex | null = null;

const newIndex = (list: readonly CustomerRecord[]): SearchIndex => ({
  list,
  slices: 0,
  textParts: [],
  dateParts: [],
  texts: '',
  dates: '',
  textStarts: new Int32Array(list.length + 1),
  dateStarts: new Int32Array(list.length + 1),
  odd: false,
  wordy: false,
});

/**
 * Fills `starts` from `first` on with where each of `count` clients' parts begin in `text`, `per`
 * parts ending in TEXT_END each; false when the text holds more ends than that.
 */
function markStarts(text: string, per: number, starts: Int32Array, first: number, count: number, base: number): boolean {
  let at = 0;
  for (let i = 0; i < count; i++) {
    starts[first + i] = base + at;
    for (let k = 0; k < per; k++) {
      const found = text.indexOf(TEXT_END, at);
      if (found === -1) return false;
      at = found + 1;
    }
  }
  return at === text.length;
}

const WORDY_DATES = /[^-0-9\n\u0000]/;
const DIGITS = /^[0-9]+$/;

const partsLength = (parts: readonly string[]) => parts.reduce((sum, part) => sum + part.length, 0);

function addSlice(search: SearchIndex): void {
  const { list } = search;
  const first = search.slices * PREPARE_SLICE;
  const end = Math.min(list.length, first + PREPARE_SLICE);
  const texts: string[] = [];
  const dates: string[] = [];
  for (let i = first; i < end; i++) {
    const record = list[i];
    texts.push(record.name, TEXT_END, record.memo ?? '', TEXT_END);
    dates.push(DATE_END);
    for (const date of record.kanteiDates ?? []) {
      if (date.includes(DATE_END)) search.odd = true;
      dates.push(date, DATE_END);
    }
    dates.push(TEXT_END);
  }
  // Lower-cased a slice at a time; the end characters keep each part's case rules to itself.
  const text = texts.join('').toLowerCase();
  const date = dates.join('');
  if (WORDY_DATES.test(date)) search.wordy = true;
  if (
    !markStarts(text, 2, search.textStarts, first, end - first, partsLength(search.textParts)) ||
    !markStarts(date, 1, search.dateStarts, first, end - first, partsLength(search.dateParts))
  )
    search.odd = true;
  search.textParts.push(text);
  search.dateParts.push(date);
  search.slices++;
}

const sliceCount = (search: SearchIndex) => Math.ceil(search.list.length / PREPARE_SLICE);
/** Every slice worked out and the texts joined. */
const joined = (search: SearchIndex) => search.slices > 0 && search.textParts.length === 0;

/** The index of the list, with every slice worked out and the texts joined. */
function searchIndex(list: readonly CustomerRecord[]): SearchIndex {
  if (index === null || index.list !== list) index = newIndex(list);
  const search = index;
  if (joined(search)) return search;
  while (search.slices < sliceCount(search)) addSlice(search);
  search.texts = search.textParts.join('');
  search.dates = search.dateParts.join('');
  search.textStarts[list.length] = search.texts.length;
  search.dateStarts[list.length] = search.dates.length;
  search.textParts = [];
  search.dateParts = [];
  if (search.slices === 0) search.slices = 1; // an empty list is done too
  return search;
}

/** Records whose texts are worked out in one task of the preparation. */
export const PREPARE_SLICE = 1000;

/**
 * Works out the search texts ahead of the first keystroke (after a load), a slice per task so that
 * the page stays responsive; a search meanwhile works out what is still missing itself. The texts
 * of a register already prepared or searched are kept as they are.
 */
export function prepareSearchKeys(records: readonly CustomerRecord[]): void {
  const list = newestFirst(records);
  if (index !== null && index.list === list) return;
  const search = (index = newIndex(list));
  const slice = () => {
    // A newer preparation, or a search that has finished this very list, ends this one.
    if (index !== search || joined(search)) return;
    if (search.slices < sliceCount(search)) addSlice(search);
    if (search.slices < sliceCount(search)) void nextTask().then(slice);
    else searchIndex(search.list);
  };
  slice();
}

const isMonth = (date: DateKey, x: string) => x === date.m || x === date.m2;
const isDay = (date: DateKey, x: string) => x === date.d || x === date.d2;

interface DateQuery {
  pieces: string[];
  signed: boolean;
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

/** Goes through one client's reading dates (a register with odd characters in them). */
function anyDateMatches(record: CustomerRecord, q: DateQuery): boolean {
  for (const date of record.kanteiDates ?? []) {
    const parts = date.split('-');
    if (parts.length !== 3) continue; // never matches
    const [y, m, d] = parts;
    if (dateMatches({ y, m, m2: withoutLeadingZeros(m), d, d2: withoutLeadingZeros(d) }, q)) return true;
  }
  return false;
}

const escaped = (text: string) => text.replace(/[\\^$.*+?()[\]{}|/]/g, '\\$&');
// One part of a date in the dates text, whatever it holds.
const ANY_PART = `[^-${DATE_END}${TEXT_END}]*`;
// A month or day as the query gives it: as written, or without its leading zeros.
const monthOrDay = (x: string) => (x === '0' ? '0+' : x.charCodeAt(0) !== 48 ? `0*${escaped(x)}` : escaped(x));
const oneDate = (y: string, m: string, d: string) => `${DATE_END}${y}-${m}-${d}(?=${DATE_END})`;

/** The reading dates the query names, as a pattern over the dates text; null when it names none. */
function datePattern({ pieces, signed }: DateQuery): RegExp | null {
  let source: string;
  if (pieces.length === 3) source = oneDate(escaped(pieces[0]), monthOrDay(pieces[1]), monthOrDay(pieces[2]));
  else if (pieces.length === 2)
    source =
      pieces[0].length === 4
        ? oneDate(escaped(pieces[0]), monthOrDay(pieces[1]), ANY_PART)
        : oneDate(ANY_PART, monthOrDay(pieces[0]), monthOrDay(pieces[1]));
  else {
    const a = pieces[0];
    if (a.length === 4) source = oneDate(escaped(a), ANY_PART, ANY_PART);
    else if (a === '0') return null;
    else if (signed) source = oneDate(ANY_PART, monthOrDay(a), ANY_PART);
    else source = `${oneDate(ANY_PART, monthOrDay(a), ANY_PART)}|${oneDate(ANY_PART, ANY_PART, monthOrDay(a))}`;
  }
  return new RegExp(source, 'g');
}

// Which clients the scans found, by position; kept between keystrokes.
let found = new Uint8Array(0);

/** Marks the client of every place `find(from)` reports, going on from the next client each time. */
function markFound(starts: Int32Array, n: number, find: (from: number) => number): void {
  let client = 0;
  for (let at = find(0); at !== -1; at = client < n ? find(starts[client]) : -1) {
    while (starts[client + 1] <= at) client++;
    found[client] = 1;
    client++;
  }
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
  const byTag = stem !== '' || filter.onlyKakuryoku === true;
  const passesTags = (record: CustomerRecord) => {
    const tag = tagsFor(record, filter.schoolId);
    return (stem === '' || tag.nikkan === stem) && (!filter.onlyKakuryoku || tag.kakuryoku.length > 0);
  };
  if (query === '') return byTag ? ordered.filter(passesTags) : ordered.slice();

  const date = dateQuery(query);
  const search = searchIndex(ordered);
  const kept: CustomerRecord[] = [];
  if (search.odd || query.includes(TEXT_END) || query.includes(DATE_END)) {
    for (const record of ordered) {
      if (byTag && !passesTags(record)) continue;
      if (record.name.toLowerCase().includes(query) || (record.memo ?? '').toLowerCase().includes(query) || (date !== null && anyDateMatches(record, date)))
        kept.push(record);
    }
    return kept;
  }
  const n = ordered.length;
  if (found.length < n) found = new Uint8Array(n);
  else found.fill(0, 0, n);
  const { texts, dates } = search;
  markFound(search.textStarts, n, (from) => texts.indexOf(query, from));
  // Only digits name a date where every date is written in digits (the usual register).
  const pattern = date === null || (!search.wordy && !date.pieces.every((piece) => DIGITS.test(piece))) ? null : datePattern(date);
  if (pattern !== null)
    markFound(search.dateStarts, n, (from) => {
      pattern.lastIndex = from;
      return pattern.exec(dates)?.index ?? -1;
    });
  for (let i = 0; i < n; i++) if (found[i] === 1 && (!byTag || passesTags(ordered[i]))) kept.push(ordered[i]);
  return kept;
}
