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

const isString = (item: unknown): item is string => typeof item === 'string';
// One empty list for every record that has none (most have no patterns, many no readings): a
// register of thousands then holds thousands fewer objects for each garbage collection to visit.
// Frozen, since a change to it would reach every such record; records are replaced, never changed.
const NONE = Object.freeze([]) as unknown as string[];
const shared = (list: string[]) => (list.length === 0 ? NONE : list);

// A freshly parsed array that holds only strings is kept as it is: no copy per row on a load.
const stringsOf = (value: unknown): string[] =>
  Array.isArray(value) ? (value.every(isString) ? value : value.filter(isString)) : [];

const hasEntries = (value: Record<string, unknown>) => {
  for (const key in value) if (Object.prototype.hasOwnProperty.call(value, key)) return true;
  return false;
};

/** The string elements of a JSON array text; anything else is the empty list. */
export function parseStringArray(text: unknown): string[] {
  return stringsOf(parseJson(text));
}

// Inner values are taken as stored (an empty pattern list shared); an empty object means "no tags yet".
function tagsOf(value: unknown): Record<string, SchoolTag> | undefined {
  if (!isPlainObject(value) || !hasEntries(value)) return undefined;
  for (const key in value) {
    const tag = value[key];
    if (isPlainObject(tag) && Array.isArray(tag.kakuryoku) && tag.kakuryoku.length === 0) tag.kakuryoku = NONE;
  }
  return value as Record<string, SchoolTag>;
}

function overridesOf(value: unknown): Record<string, string> | undefined {
  if (!isPlainObject(value) || !hasEntries(value)) return undefined;
  const kept = Object.entries(value).filter((entry): entry is [string, string] => typeof entry[1] === 'string' && entry[1] !== '');
  return kept.length > 0 ? Object.fromEntries(kept) : undefined;
}

/**
 * One record from its columns in table order, the four structured columns already parsed (undefined
 * when the column held no JSON). Both ways of reading rows end here, so they read alike.
 */
function decodeColumns(
  id: unknown, name: unknown, birthday: unknown, birthtime: unknown, gender: unknown, createdAt: unknown, nikkan: unknown,
  kakuryoku: unknown, kanteiDates: unknown, memo: unknown, cachedTags: unknown, overrides: unknown,
): CustomerRecord {
  const record: CustomerRecord = {
    id: id as string,
    name: name as string,
    birthday: birthday as string,
    gender: gender === 'female' ? 'female' : 'male',
    createdAt: createdAt as number,
    nikkan: nikkan as string,
    kakuryoku: shared(stringsOf(kakuryoku)),
    kanteiDates: shared(stringsOf(kanteiDates)),
    memo: memo as string,
  };
  if (birthtime !== null && birthtime !== undefined) record.birthtime = String(birthtime);
  const tags = tagsOf(cachedTags);
  if (tags) record.cachedTags = tags;
  const kept = overridesOf(overrides);
  if (kept) record.interpretationOverrides = kept;
  return record;
}

/** A row keyed by column name, its structured columns as JSON text. */
export function rowToRecord(row: CustomerRow): CustomerRecord {
  return decodeColumns(
    row.id, row.name, row.birthday, row.birthtime, row.gender, row.created_at, row.nikkan,
    parseJson(row.kakuryoku), parseJson(row.kantei_dates), row.memo, parseJson(row.cached_tags), parseJson(row.interp_overrides),
  );
}

/**
 * The whole register read as one JSON text (see SELECT_CUSTOMERS_PACKED): an array of rows, each the
 * 12 columns in table order with the structured columns already JSON, or null where a column was not.
 * One text crosses the bridge and one parse reads it, instead of an object and four parses per row.
 */
export function parsePackedRows(packed: unknown): unknown[][] {
  return typeof packed === 'string' ? (JSON.parse(packed) as unknown[][]) : [];
}

/**
 * The records of parsed packed rows. Each row is let go of once read: the records are worth keeping,
 * the rows are not, and a row not yet moved to the old heap is then freed by the next young collection.
 */
export function packedRowsToRecords(rows: unknown[][]): CustomerRecord[] {
  const records = new Array<CustomerRecord>(rows.length);
  for (let i = 0; i < rows.length; i++) {
    const r = rows[i];
    records[i] = decodeColumns(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]);
    rows[i] = NONE;
  }
  return records;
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
