// The register in the desktop program's SQLite file, through the host's SQL bridge.
import { invoke } from '../host/bridge';
import { completeStoredRecord, packedRowsToRecords, parsePackedRows, parseStringArray, recordToRow, type CustomerRow, type SqlValue } from './rows';
import {
  COLUMN_UPGRADES,
  CREATE_STATEMENTS,
  DATABASE_URL,
  DELETE_CUSTOMER,
  DELETE_TEXT,
  INSERT_CUSTOMER_IF_NEW,
  INSERT_TEXT_IF_NEW,
  MIGRATION_FLAG_KEY,
  MIGRATION_SKIPPED,
  SELECT_CUSTOMERS_PACKED,
  SELECT_FLAG,
  SELECT_TEXTS,
  UPSERT_CUSTOMER,
  UPSERT_TEXT,
  WRITE_FLAG,
  updateTagsStatement,
} from './schema';
import { fallbackBackend, indexedDbAvailable } from './fallbackBackend';
import type { StorageBackend, TagUpdate, TextMap } from './storageBackend';
import type { CustomerRecord } from './customerRecord';
import { nextTask } from './nextTask';

const execute = (query: string, values: SqlValue[] = []) =>
  invoke<{ rowsAffected: number; lastInsertId: number }>('plugin:sql|execute', { db: DATABASE_URL, query, values });
const select = <T = CustomerRow>(query: string, values: SqlValue[] = []) =>
  invoke<T[]>('plugin:sql|select', { db: DATABASE_URL, query, values });

/**
 * Copies what an older version kept in the browser store, once per installation. The flag is written
 * only after every record and text was copied, so a copy that fails is tried again at the next start;
 * INSERT OR IGNORE keeps rows already in SQLite and makes the retry harmless.
 */
export async function migrateFallbackData(
  now: () => number = Date.now,
  flagRead: Promise<unknown[]> = select(SELECT_FLAG, [MIGRATION_FLAG_KEY]),
): Promise<void> {
  if ((await flagRead).length > 0) return;
  firstRead = null; // the copy may add rows the early read did not see
  if (!indexedDbAvailable()) {
    await writeFlag(MIGRATION_SKIPPED);
    return;
  }
  let customers = 0;
  let texts = 0;
  try {
    for (const stored of await fallbackBackend.getAllCustomers()) {
      const record = completeStoredRecord(stored);
      if (!record) continue;
      await execute(INSERT_CUSTOMER_IF_NEW, recordToRow(record));
      customers += 1;
    }
    for (const [id, paragraphs] of Object.entries(await fallbackBackend.getAllTexts())) {
      await execute(INSERT_TEXT_IF_NEW, [id, JSON.stringify(Array.isArray(paragraphs) ? paragraphs : [])]);
      texts += 1;
    }
  } catch (error) {
    console.warn('[storage] 以前のデータの取り込みが完了しなかったため、次回の起動時に再試行します:', error);
    return;
  }
  await writeFlag(`done:${new Date(now()).toISOString()}:customers=${customers}:texts=${texts}`);
}

// A flag that cannot be written (a read-only file) only means the copy is looked at again next time;
// the register itself stays readable.
async function writeFlag(value: string) {
  try {
    await execute(WRITE_FLAG, [MIGRATION_FLAG_KEY, value]);
  } catch (error) {
    console.warn('[storage] 取り込み済みの印を書き込めませんでした:', error);
  }
}

let opening: Promise<void> | null = null;
// The register's first read, sent with the opening statements; dropped by any write made before it is taken.
let firstRead: Promise<CustomerRecord[]> | null = null;

const readCustomers = async () => {
  const reply = await select<{ packed: string }>(SELECT_CUSTOMERS_PACKED);
  // The register's text arrives three times over (the bridge's message, the reply in it, the text in
  // the reply), megabytes each for a large register. Read in a task of its own, the first two are no
  // longer held by the handler of the message, and the young collections during the reading free
  // them rather than moving them to the old heap, where they would wait for a full collection.
  await nextTask();
  // Taken out of the reply, so that nothing holds the text once it is parsed.
  const rows = parsePackedRows(reply.pop()?.packed);
  // Newest first as the statement orders them; the stable sort only guards the aggregate's order.
  return packedRowsToRecords(rows).sort((a, b) => b.createdAt - a.createdAt);
};

/** Loads and prepares the database once; a failed attempt is forgotten so the next call starts over. */
export function openRegisterDatabase(): Promise<void> {
  if (!opening) {
    opening = (async () => {
      // Everything is sent at once and the host runs it in order: at start the page is busy, and each
      // separate wait for an answer would queue behind its work.
      const required = [
        invoke('plugin:sql|load', { db: DATABASE_URL }),
        ...CREATE_STATEMENTS.map((statement) => execute(statement)),
      ];
      // The columns exist already on a current database: that failure is the normal case.
      const upgrades = COLUMN_UPGRADES.map((upgrade) => execute(upgrade).catch(() => undefined));
      const flagRead = select(SELECT_FLAG, [MIGRATION_FLAG_KEY]);
      const read = readCustomers();
      for (const pending of [flagRead, read]) pending.catch(() => undefined); // answered later, if at all
      firstRead = read;
      try {
        for (const step of required) await step;
        await Promise.all(upgrades);
        await migrateFallbackData(Date.now, flagRead);
      } catch (failure) {
        firstRead = null;
        await Promise.allSettled(required); // no answer is left unhandled
        throw failure;
      }
    })();
    opening.catch(() => {
      opening = null;
    });
  }
  return opening;
}

/** Forgets the opened database (tests start each case from a fresh page). */
export function resetSqliteBackend(): void {
  opening = null;
  firstRead = null;
}

const opened = async <T>(work: () => Promise<T>): Promise<T> => {
  await openRegisterDatabase();
  return work();
};

const write = <T>(work: () => Promise<T>): Promise<T> =>
  opened(() => {
    firstRead = null;
    return work();
  });

// Rows of one statement: 4 values each, far below SQLite's limit on bound values; a batch of the
// background tags fits in one statement, so it is one commit.
const TAG_ROWS_PER_STATEMENT = 1000;

export const sqliteBackend: StorageBackend = {
  kind: 'sqlite',
  getAllCustomers: () =>
    opened(async () => {
      const early = firstRead;
      firstRead = null;
      if (early) {
        try {
          return await early;
        } catch {
          // Read again below, so the failure reported is that of a read made now.
        }
      }
      return readCustomers();
    }),
  putCustomer: (record) => write(async () => void (await execute(UPSERT_CUSTOMER, recordToRow(record)))),
  deleteCustomer: (id) => write(async () => void (await execute(DELETE_CUSTOMER, [id]))),
  getAllTexts: () =>
    opened(async () => {
      const texts: TextMap = {};
      for (const row of await select<{ id: string; paragraphs: string }>(SELECT_TEXTS))
        texts[row.id] = parseStringArray(row.paragraphs);
      return texts;
    }),
  putText: (id, paragraphs) => opened(async () => void (await execute(UPSERT_TEXT, [id, JSON.stringify(paragraphs)]))),
  deleteText: (id) => opened(async () => void (await execute(DELETE_TEXT, [id]))),
  updateSchoolTags: (updates: TagUpdate[]) =>
    write(async () => {
      for (let start = 0; start < updates.length; start += TAG_ROWS_PER_STATEMENT) {
        const part = updates.slice(start, start + TAG_ROWS_PER_STATEMENT);
        const values = part.flatMap((u) => [
          u.id,
          u.defaultTag.nikkan,
          JSON.stringify(u.defaultTag.kakuryoku),
          JSON.stringify(u.cachedTags),
        ]);
        await execute(updateTagsStatement(part.length), values);
      }
    }),
};
