import { IDBFactory } from 'fake-indexeddb';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { openRegisterDatabase, resetSqliteBackend, sqliteBackend } from '../../src/storage/sqliteBackend';
import { record } from './records';
import { COLUMN_CASES, expectRead, row } from './rowCases';
import { startSqliteHost, stopSqliteServer, type SqliteHost } from './sqliteHost';

let host: SqliteHost;

beforeAll(async () => {
  await startSqliteHost(); // the first start of Python is slow on a busy machine
}, 60_000);
afterAll(stopSqliteServer);
beforeEach(async () => {
  resetSqliteBackend();
  globalThis.indexedDB = new IDBFactory();
  host = await startSqliteHost();
});
afterEach(() => {
  host.close();
  vi.restoreAllMocks();
});

const flag = async () => (await host.sql("SELECT value FROM meta WHERE key = 'indexeddb_migrated_v1'"))[0]?.value;

describe('opening the register database', () => {
  it('gives a database made before the tag and override columns both columns, read as absent', async () => {
    await host.sql(
      `CREATE TABLE customers (id TEXT PRIMARY KEY, name TEXT NOT NULL, birthday TEXT NOT NULL, birthtime TEXT,
       gender TEXT NOT NULL, created_at INTEGER NOT NULL, nikkan TEXT NOT NULL, kakuryoku TEXT NOT NULL DEFAULT '[]',
       kantei_dates TEXT NOT NULL DEFAULT '[]', memo TEXT NOT NULL DEFAULT '')`,
    );
    await host.sql("INSERT INTO customers (id, name, birthday, gender, created_at, nikkan) VALUES ('old', '古い', '1970-01-02', 'male', 5, '甲')");
    const [old] = await sqliteBackend.getAllCustomers();
    expect(old).toEqual({
      id: 'old', name: '古い', birthday: '1970-01-02', gender: 'male', createdAt: 5, nikkan: '甲',
      kakuryoku: [], kanteiDates: [], memo: '',
    });
    const columns = (await host.sql('PRAGMA table_info(customers)')).map((c) => c.name);
    expect(columns.slice(-2)).toEqual(['cached_tags', 'interp_overrides']);
    expect(await host.sql('SELECT cached_tags, interp_overrides FROM customers')).toEqual([{ cached_tags: '{}', interp_overrides: '{}' }]);
  });

  it('opens a current database although both upgrades fail, and shares one attempt between callers', async () => {
    await openRegisterDatabase();
    resetSqliteBackend();
    host.statements.length = 0;
    await Promise.all([sqliteBackend.getAllCustomers(), sqliteBackend.getAllTexts(), openRegisterDatabase()]);
    expect(host.statements.filter((s) => s.startsWith('ALTER TABLE'))).toHaveLength(2);
    expect(host.statements.filter((s) => s.startsWith('CREATE TABLE IF NOT EXISTS customers'))).toHaveLength(1);
  });

  it('starts over after a failed attempt', async () => {
    host.failNext(/CREATE TABLE IF NOT EXISTS customers/);
    await expect(sqliteBackend.getAllCustomers()).rejects.toThrow('disk I/O error');
    await expect(sqliteBackend.getAllCustomers()).resolves.toEqual([]);
  });
});

describe('customers and texts in SQLite', () => {
  it('round-trips records, newest first, storing NULL for an absent birth time', async () => {
    const withTime = record('a', { createdAt: 1, cachedTags: { 'takao-standard': { nikkan: '辛', kakuryoku: ['x'] } } });
    const { birthtime: _, ...withoutTime } = record('b', { createdAt: 2, interpretationOverrides: { k: '本文', empty: '' } });
    await sqliteBackend.putCustomer(withTime);
    await sqliteBackend.putCustomer(withoutTime);
    expect((await host.sql("SELECT birthtime FROM customers WHERE id = 'b'"))[0].birthtime).toBeNull();
    const [b, a] = await sqliteBackend.getAllCustomers();
    expect(a).toEqual(withTime);
    expect(b).toEqual({ ...withoutTime, interpretationOverrides: { k: '本文' } });
  });

  it('reads every kind of column value as a row-by-row read would, in one packed read', async () => {
    // A table without the gender check, as a file made elsewhere might have.
    await host.sql(`CREATE TABLE customers (id TEXT PRIMARY KEY, name TEXT NOT NULL, birthday TEXT NOT NULL,
      birthtime TEXT, gender TEXT NOT NULL, created_at INTEGER NOT NULL, nikkan TEXT NOT NULL, kakuryoku TEXT NOT NULL,
      kantei_dates TEXT NOT NULL, memo TEXT NOT NULL, cached_tags TEXT NOT NULL, interp_overrides TEXT NOT NULL)`);
    for (const [i, [, column]] of COLUMN_CASES.entries())
      await host.sql('INSERT INTO customers VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)',
                     Object.values(row({ ...column, id: `case-${i}`, created_at: i })));
    const read = await sqliteBackend.getAllCustomers();
    expect(read.map((r) => r.id)).toEqual(COLUMN_CASES.map((_, i) => `case-${i}`).reverse());
    for (const [i, [, , expected]] of COLUMN_CASES.entries()) expectRead(read[COLUMN_CASES.length - 1 - i], expected);
  });

  it.each([
    ['saved', async () => sqliteBackend.putCustomer(record('new', { createdAt: 3 })), ['new', 'old']],
    ['removed', async () => sqliteBackend.deleteCustomer('old'), []],
  ])('reads a client %s after opening and before the first read as it is now', async (_, change, expected) => {
    await sqliteBackend.putCustomer(record('old', { createdAt: 1 }));
    resetSqliteBackend(); // a new start: the first read goes out with the opening statements
    await openRegisterDatabase();
    await change();
    expect((await sqliteBackend.getAllCustomers()).map((r) => r.id)).toEqual(expected);
  });

  it('replaces every column of an existing id, created_at included', async () => {
    await sqliteBackend.putCustomer(record('a', { createdAt: 1, memo: '前' }));
    await sqliteBackend.putCustomer(record('a', { createdAt: 9, memo: '後', name: '改名' }));
    expect(await sqliteBackend.getAllCustomers()).toEqual([record('a', { createdAt: 9, memo: '後', name: '改名' })]);
  });

  it('keeps names with quotes and SQL as plain values', async () => {
    const name = "O'Brien'); DROP TABLE customers; --";
    await sqliteBackend.putCustomer(record('q', { name }));
    await sqliteBackend.deleteCustomer("x' OR '1'='1");
    expect((await sqliteBackend.getAllCustomers())[0].name).toBe(name);
  });

  it('stores dictionary texts and deletes both kinds of entry', async () => {
    await sqliteBackend.putText('star:貫索星', ['一段落目', '二段落目']);
    await sqliteBackend.putText('star:石門星', ['残す']);
    await sqliteBackend.putText('star:貫索星', ['書き換え']);
    await sqliteBackend.deleteText('star:石門星');
    await host.sql("INSERT INTO custom_texts (id, paragraphs) VALUES ('bad', '{\"not\":\"a list\"}')");
    expect(await sqliteBackend.getAllTexts()).toEqual({ 'star:貫索星': ['書き換え'], bad: [] });
    await sqliteBackend.putCustomer(record('a'));
    await sqliteBackend.deleteCustomer('a');
    expect(await sqliteBackend.getAllCustomers()).toEqual([]);
  });

  it('writes only the tag columns, and only of records that still exist', async () => {
    await sqliteBackend.putCustomer(record('kept', { memo: '編集済み', nikkan: '甲', kakuryoku: ['古い格'] }));
    await sqliteBackend.putCustomer(record('failed', { nikkan: '乙', kakuryoku: ['自前'] }));
    const tags = { 'takao-standard': { nikkan: '辛', kakuryoku: ['新しい格'] }, shugakuin: { nikkan: '辛', kakuryoku: [] } };
    const empty = { nikkan: '', kakuryoku: [] };
    await sqliteBackend.updateSchoolTags([
      { id: 'kept', cachedTags: tags, defaultTag: tags['takao-standard'] },
      { id: 'failed', cachedTags: { 'takao-standard': empty, shugakuin: empty }, defaultTag: empty },
      { id: 'removed', cachedTags: tags, defaultTag: tags['takao-standard'] },
    ]);
    const byId = Object.fromEntries((await sqliteBackend.getAllCustomers()).map((r) => [r.id, r]));
    expect(Object.keys(byId).sort()).toEqual(['failed', 'kept']);
    expect(byId.kept).toEqual(record('kept', { memo: '編集済み', nikkan: '辛', kakuryoku: ['新しい格'], cachedTags: tags }));
    expect(byId.failed).toMatchObject({ nikkan: '乙', kakuryoku: ['自前'], cachedTags: { shugakuin: empty } });
  });
});

describe('the one-time copy from the browser store', () => {
  it('copies every record and text, keeps rows SQLite already has, and writes the flag with the counts', async () => {
    await openRegisterDatabase();
    await host.sql('DELETE FROM meta');
    await host.sql("INSERT INTO customers (id, name, birthday, gender, created_at, nikkan) VALUES ('both', 'SQLite側', '1990-06-15', 'female', 1, '辛')");
    await fallbackBackend.putCustomer(record('both', { name: 'ブラウザ側' }));
    await fallbackBackend.putCustomer(record('only-browser'));
    await fallbackBackend.putText('t1', ['本文']);
    resetSqliteBackend(); // the first start of the version that has the database
    const names = Object.fromEntries((await sqliteBackend.getAllCustomers()).map((r) => [r.id, r.name]));
    expect(names).toEqual({ both: 'SQLite側', 'only-browser': '顧客only-browser' });
    expect(await sqliteBackend.getAllTexts()).toEqual({ t1: ['本文'] });
    expect(await flag()).toMatch(/^done:\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z:customers=2:texts=1$/);
  });

  it('completes records lacking required fields instead of failing the copy', async () => {
    const db = await new Promise<IDBDatabase>((resolve) => {
      const open = indexedDB.open('vespera', 1); // an older version's store
      open.onupgradeneeded = () => open.result.createObjectStore('customers', { keyPath: 'id' });
      open.onsuccess = () => resolve(open.result);
    });
    const tx = db.transaction('customers', 'readwrite');
    tx.objectStore('customers').put({ id: 'sparse', birthday: '1985-01-02' });
    await new Promise((resolve) => (tx.oncomplete = resolve));
    db.close();
    expect(await sqliteBackend.getAllCustomers()).toEqual([
      { id: 'sparse', name: '（無名）', birthday: '1985-01-02', gender: 'male', createdAt: 0, nikkan: '', kakuryoku: [], kanteiDates: [], memo: '' },
    ]);
    expect(await flag()).toMatch(/:customers=1:texts=0$/);
  });

  it('leaves the flag unwritten when the copy fails, and copies again at the next start', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await fallbackBackend.putCustomer(record('a'));
    await fallbackBackend.putCustomer(record('b'));
    host.failNext(/INSERT OR IGNORE INTO customers/);
    await expect(sqliteBackend.getAllCustomers()).resolves.toEqual([]);
    expect(await flag()).toBeUndefined();
    expect(warn).toHaveBeenCalled();

    resetSqliteBackend();  // the next start
    expect((await sqliteBackend.getAllCustomers()).map((r) => r.id).sort()).toEqual(['a', 'b']);
    expect(await flag()).toMatch(/:customers=2:/);
  });

  it('still opens a database that refuses writes, so its clients stay readable', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await sqliteBackend.putCustomer(record('kept'));
    await host.sql('DELETE FROM meta');
    resetSqliteBackend();
    host.failNext(/INSERT INTO meta/, 'データベースファイルが読み取り専用のため保存できません: attempt to write a readonly database');
    expect((await sqliteBackend.getAllCustomers()).map((r) => r.id)).toEqual(['kept']);
    expect(warn).toHaveBeenCalled();
  });

  it('copies nothing once the flag exists, whatever its value', async () => {
    await host.sql('CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)');
    await host.sql("INSERT INTO meta VALUES ('indexeddb_migrated_v1', 'anything')");
    await fallbackBackend.putCustomer(record('late'));
    expect(await sqliteBackend.getAllCustomers()).toEqual([]);
  });

  it('marks the copy skipped where the web view has no IndexedDB', async () => {
    // @ts-expect-error the web view without IndexedDB
    delete globalThis.indexedDB;
    await openRegisterDatabase();
    expect(await flag()).toBe('skipped-no-indexeddb');
  });
});
