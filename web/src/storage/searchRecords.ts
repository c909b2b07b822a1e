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

// Plain code rather than a pattern: it runs for every reading date of the register on each keystroke.
function withoutLeadingZeros(part: string): string {
  let i = 0;
  while (i < part.length - 1 && part.charCodeAt(i) === 48) i++;
  return i === 0 ? part : part.slice(i);
}
const DATE_SIGNS = /[年月日\-.]/g;
const HAS_DATE_SIGN = /[/\-.年月日]/;

/** The pieces of a date query, or null for a query that names no date part. */
function dateQuery(query: string) {
  const pieces = query.replace(DATE_SIGNS, '/').split('/').filter((p) => p !== '');
  return pieces.length === 0 ? null : { pieces, signed: HAS_DATE_SIGN.test(query) };
}

function dateMatches(date: string, q: { pieces: string[]; signed: boolean }): boolean {
  const parts = date.split('-');
  if (parts.length !== 3) return false;
  const [y, m, d] = parts;
  const month = (x: string) => x === m || (m.charCodeAt(0) === 48 && x === withoutLeadingZeros(m));
  const day = (x: string) => x === d || (d.charCodeAt(0) === 48 && x === withoutLeadingZeros(d));
  const { pieces } = q;
  if (pieces.length === 3) return y === pieces[0] && month(pieces[1]) && day(pieces[2]);
  if (pieces.length === 2) return pieces[0].length === 4 ? y === pieces[0] && month(pieces[1]) : month(pieces[0]) && day(pieces[1]);
  const a = pieces[0];
  if (a.length === 4) return y === a;
  if (a === '0') return false;
  return q.signed ? month(a) : month(a) || day(a);
}

export function searchRecords(records: CustomerRecord[], filter: RegisterFilter): CustomerRecord[] {
  const stem = filter.nikkan ?? '';
  const query = foldFullWidth(filter.query.trim().toLowerCase());
  const date = query === '' ? null : dateQuery(query);
  const kept = records.filter((record) => {
    if (stem !== '' || filter.onlyKakuryoku) {
      const tag = tagsFor(record, filter.schoolId);
      if (stem !== '' && tag.nikkan !== stem) return false;
      if (filter.onlyKakuryoku && tag.kakuryoku.length === 0) return false;
    }
    if (query === '') return true;
    if (record.name.toLowerCase().includes(query)) return true;
    if ((record.memo ?? '').toLowerCase().includes(query)) return true;
    return date !== null && (record.kanteiDates ?? []).some((d) => dateMatches(d, date));
  });
  return kept.sort((a, b) => b.createdAt - a.createdAt);
}
