// A customer as the 12 bound values of its database row, and a row read back as a record.
// Structured columns hold JSON text; a malformed column never fails a read.
import { UNNAMED, type CustomerRecord, type SchoolTag } from './customerRecord';

export type SqlValue = string | number | null;
export type CustomerRow = Record<string, unknown>;

/** The 12 values in the column order of `customers`. */
export function recordToRow(record: CustomerRecord): SqlValue[] {
  return [
    record.id,
    record.name,
    record.birthday,
    record.birthtime ?? null,
    record.gender,
    record.createdAt,
    record.nikkan,
    JSON.stringify(record.kakuryoku ?? []),
    JSON.stringify(record.kanteiDates ?? []),
    record.memo ?? '',
    JSON.stringify(record.cachedTags ?? {}),
    JSON.stringify(record.interpretationOverrides ?? {}),
  ];
}

function parseJson(text: unknown): unknown {
  if (typeof text !== 'string' || text === '') return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The string elements of a JSON array text; anything else is the empty list. */
export function parseStringArray(text: unknown): string[] {
  const value = parseJson(text);
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
}

function parseTags(text: unknown): Record<string, SchoolTag> | undefined {
  const value = parseJson(text);
  // Inner values are taken as stored; an empty object means "no tags yet".
  return isPlainObject(value) && Object.keys(value).length > 0 ? (value as Record<string, SchoolTag>) : undefined;
}

function parseOverrides(text: unknown): Record<string, string> | undefined {
  const value = parseJson(text);
  if (!isPlainObject(value)) return undefined;
  const kept = Object.entries(value).filter((entry): entry is [string, string] => typeof entry[1] === 'string' && entry[1] !== '');
  return kept.length > 0 ? Object.fromEntries(kept) : undefined;
}

export function rowToRecord(row: CustomerRow): CustomerRecord {
  const record: CustomerRecord = {
    id: row.id as string,
    name: row.name as string,
    birthday: row.birthday as string,
    gender: row.gender === 'female' ? 'female' : 'male',
    createdAt: row.created_at as number,
    nikkan: row.nikkan as string,
    kakuryoku: parseStringArray(row.kakuryoku),
    kanteiDates: parseStringArray(row.kantei_dates),
    memo: row.memo as string,
  };
  if (row.birthtime !== null && row.birthtime !== undefined) record.birthtime = String(row.birthtime);
  const cachedTags = parseTags(row.cached_tags);
  if (cachedTags) record.cachedTags = cachedTags;
  const overrides = parseOverrides(row.interp_overrides);
  if (overrides) record.interpretationOverrides = overrides;
  return record;
}

const text = (value: unknown, fallback: string) => (typeof value === 'string' ? value : fallback);
const strings = (value: unknown) =>
  Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : undefined;

/**
 * A record kept by an older version, completed so the database accepts it: a missing required field
 * takes its default instead of failing the copy. Entries without an id cannot be keyed and give null.
 */
export function completeStoredRecord(value: unknown): CustomerRecord | null {
  if (!isPlainObject(value) || typeof value.id !== 'string' || value.id === '') return null;
  const name = text(value.name, '').trim();
  const record: CustomerRecord = {
    id: value.id,
    name: name === '' ? UNNAMED : name,
    birthday: text(value.birthday, ''),
    gender: value.gender === 'female' ? 'female' : 'male',
    createdAt: typeof value.createdAt === 'number' && Number.isFinite(value.createdAt) ? Math.trunc(value.createdAt) : 0,
    nikkan: text(value.nikkan, ''),
    kakuryoku: strings(value.kakuryoku) ?? [],
    kanteiDates: strings(value.kanteiDates) ?? [],
    memo: text(value.memo, ''),
  };
  if (typeof value.birthtime === 'string' && value.birthtime !== '') record.birthtime = value.birthtime;
  if (isPlainObject(value.cachedTags)) record.cachedTags = value.cachedTags as Record<string, SchoolTag>;
  if (isPlainObject(value.interpretationOverrides))
    record.interpretationOverrides = value.interpretationOverrides as Record<string, string>;
  return record;
}
