// The register database: its file, tables, upgrades and the statements every backend call runs.
// Every value is bound as a numbered parameter; nothing the reader typed is ever part of SQL text.

export const DATABASE_URL = 'sqlite:vespera.db';
export const MIGRATION_FLAG_KEY = 'indexeddb_migrated_v1';
export const MIGRATION_SKIPPED = 'skipped-no-indexeddb';

/** Column order of `customers`, which is also the order of recordToRow's values. */
export const CUSTOMER_COLUMNS = [
  'id',
  'name',
  'birthday',
  'birthtime',
  'gender',
  'created_at',
  'nikkan',
  'kakuryoku',
  'kantei_dates',
  'memo',
  'cached_tags',
  'interp_overrides',
] as const;

export const CREATE_STATEMENTS = [
  `CREATE TABLE IF NOT EXISTS customers (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    birthday TEXT NOT NULL,
    birthtime TEXT,
    gender TEXT NOT NULL CHECK (gender IN ('male','female')),
    created_at INTEGER NOT NULL,
    nikkan TEXT NOT NULL,
    kakuryoku TEXT NOT NULL DEFAULT '[]',
    kantei_dates TEXT NOT NULL DEFAULT '[]',
    memo TEXT NOT NULL DEFAULT '',
    cached_tags TEXT NOT NULL DEFAULT '{}',
    interp_overrides TEXT NOT NULL DEFAULT '{}'
  )`,
  'CREATE INDEX IF NOT EXISTS idx_customers_created_at ON customers(created_at DESC)',
  'CREATE INDEX IF NOT EXISTS idx_customers_nikkan ON customers(nikkan)',
  `CREATE TABLE IF NOT EXISTS custom_texts (
    id TEXT PRIMARY KEY,
    paragraphs TEXT NOT NULL DEFAULT '[]'
  )`,
  `CREATE TABLE IF NOT EXISTS meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
  )`,
];

/** Databases made before these columns existed gain them; on a current database both fail, as expected. */
export const COLUMN_UPGRADES = [
  "ALTER TABLE customers ADD COLUMN cached_tags TEXT NOT NULL DEFAULT '{}'",
  "ALTER TABLE customers ADD COLUMN interp_overrides TEXT NOT NULL DEFAULT '{}'",
];

const placeholders = (count: number, first = 1) =>
  Array.from({ length: count }, (_, i) => `$${first + i}`).join(', ');

const columnList = CUSTOMER_COLUMNS.join(', ');

export const INSERT_CUSTOMER_IF_NEW = `INSERT OR IGNORE INTO customers (${columnList}) VALUES (${placeholders(CUSTOMER_COLUMNS.length)})`;

export const UPSERT_CUSTOMER = `INSERT INTO customers (${columnList}) VALUES (${placeholders(CUSTOMER_COLUMNS.length)}) ON CONFLICT(id) DO UPDATE SET ${CUSTOMER_COLUMNS.filter(
  (c) => c !== 'id',
)
  .map((c) => `${c} = excluded.${c}`)
  .join(', ')}`;

export const SELECT_CUSTOMERS = 'SELECT * FROM customers ORDER BY created_at DESC';

const STRUCTURED_COLUMNS = new Set(['kakuryoku', 'kantei_dates', 'cached_tags', 'interp_overrides']);

/**
 * The same rows, newest first, as one JSON text built inside SQLite: an array holding each row as the
 * array of its 12 columns in table order. The structured columns go in as JSON values, or null when
 * their text is not JSON, so the page parses the whole register once rather than four texts per row.
 */
export const SELECT_CUSTOMERS_PACKED = `SELECT json_group_array(json_array(${CUSTOMER_COLUMNS.map((c) =>
  STRUCTURED_COLUMNS.has(c) ? `CASE WHEN json_valid(${c}) THEN json(${c}) END` : c,
).join(', ')})) AS packed FROM (${SELECT_CUSTOMERS})`;
export const DELETE_CUSTOMER = 'DELETE FROM customers WHERE id = $1';

/**
 * Writes the tag columns of many customers in one statement (one transaction). Only rows that still
 * exist are touched, and only their tag columns: a record edited meanwhile keeps its edit, and one
 * removed meanwhile is not written back.
 */
export function updateTagsStatement(count: number): string {
  const rows = Array.from({ length: count }, (_, i) => `(${placeholders(4, i * 4 + 1)})`).join(', ');
  return (
    `WITH tags(id, nikkan, kakuryoku, cached_tags) AS (VALUES ${rows}) ` +
    // The top-level day stem and patterns follow the default school's tag unless that tag failed.
    "UPDATE customers SET nikkan = CASE WHEN tags.nikkan <> '' THEN tags.nikkan ELSE customers.nikkan END, " +
    "kakuryoku = CASE WHEN tags.nikkan <> '' THEN tags.kakuryoku ELSE customers.kakuryoku END, " +
    'cached_tags = tags.cached_tags ' +
    'FROM tags WHERE customers.id = tags.id'
  );
}

export const SELECT_TEXTS = 'SELECT id, paragraphs FROM custom_texts';
export const INSERT_TEXT_IF_NEW = 'INSERT OR IGNORE INTO custom_texts (id, paragraphs) VALUES ($1, $2)';
export const UPSERT_TEXT =
  'INSERT INTO custom_texts (id, paragraphs) VALUES ($1, $2) ON CONFLICT(id) DO UPDATE SET paragraphs = excluded.paragraphs';
export const DELETE_TEXT = 'DELETE FROM custom_texts WHERE id = $1';

export const SELECT_FLAG = 'SELECT value FROM meta WHERE key = $1';
export const WRITE_FLAG =
  'INSERT INTO meta (key, value) VALUES ($1, $2) ON CONFLICT(key) DO UPDATE SET value = excluded.value';
