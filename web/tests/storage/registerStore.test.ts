import { IDBFactory } from 'fake-indexeddb';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { scheduleFontSlices } from '../../src/app/fontSlices';
import { FALLBACK_WARNING, resetBackendChoice } from '../../src/storage/backend';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { resetTagMigration, TAG_MIGRATION_WARNING, TAG_WRITE_BATCH, type TagProgress } from '../../src/storage/migrateSchoolTags';
import { createRegisterStore } from '../../src/storage/registerStore';
import { resetSqliteBackend } from '../../src/storage/sqliteBackend';
import { installFakeHost } from '../fakeHost';
import { record } from './records';
import { startSqliteHost, stopSqliteServer } from './sqliteHost';

const SCHOOLS = ['takao-standard', 'shugakuin'];

beforeAll(async () => {
  await startSqliteHost();
  delete window.__VESPERA_HOST__; // each test chooses whether it runs inside the desktop program
}, 60_000);
afterAll(stopSqliteServer);
beforeEach(() => {
  resetBackendChoice();
  resetSqliteBackend();
  resetTagMigration();
  globalThis.indexedDB = new IDBFactory();
});
afterEach(() => vi.restoreAllMocks());

/** Waits until the background tag computation has finished. */
async function settled(store: ReturnType<typeof createRegisterStore>) {
  await vi.waitFor(() => expect(store.getState().migrating).toBeNull(), { timeout: 20_000 });
}

describe('loading the register', () => {
  it('reads once however many screens ask, and tries again after a failure', async () => {
    await fallbackBackend.putCustomer(record('a', { cachedTags: { 'takao-standard': { nikkan: '辛', kakuryoku: [] }, shugakuin: { nikkan: '辛', kakuryoku: [] } } }));
    const read = vi.spyOn(fallbackBackend, 'getAllCustomers');
    read.mockRejectedValueOnce(new Error('読み込みに失敗しました'));
    const store = createRegisterStore();
    await store.getState().load();
    expect(store.getState()).toMatchObject({ status: 'error', error: '読み込みに失敗しました', records: [] });

    await Promise.all([store.getState().load(), store.getState().load(), store.getState().load()]);
    expect(read).toHaveBeenCalledTimes(2);
    expect(store.getState()).toMatchObject({ status: 'ready', error: null });
    expect(store.getState().records.map((r) => r.id)).toEqual(['a']);
  });

  it('keeps a client registered while the register was still being read', async () => {
    const old = record('old', { cachedTags: Object.fromEntries(SCHOOLS.map((s) => [s, { nikkan: '辛', kakuryoku: [] }])) });
    let answer: (records: ReturnType<typeof record>[]) => void = () => {};
    // The read answers only after the save: it returns the register as it was before.
    vi.spyOn(fallbackBackend, 'getAllCustomers').mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const store = createRegisterStore();
    const loading = store.getState().load();
    await store.getState().save(record('new'));
    await vi.waitFor(() => expect(fallbackBackend.getAllCustomers).toHaveBeenCalled());
    answer([old]);
    await loading;
    expect(store.getState().records.map((r) => r.id).sort()).toEqual(['new', 'old']);
  });

  it('shows the reader a line when the desktop program falls back to the browser store', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    installFakeHost({}); // the SQL bridge refuses everything
    await fallbackBackend.putCustomer(record('kept-in-browser', { cachedTags: Object.fromEntries(SCHOOLS.map((s) => [s, { nikkan: '辛', kakuryoku: [] }])) }));
    const store = createRegisterStore();
    await store.getState().load();
    expect(warn).toHaveBeenCalledWith(FALLBACK_WARNING, expect.anything());
    expect(store.getState().records.map((r) => r.id)).toEqual(['kept-in-browser']);
    expect(store.getState().error).toMatch(/^名簿のデータベースを使えないため、顧客データは当面この画面内の保存領域（ブラウザ）に保存されます。（.*plugin:sql\|load.*）$/);
    const notice = store.getState().error;
    await store.getState().save(record('new'));
    expect(store.getState().error).toBe(notice); // still said after a successful save
    expect((await fallbackBackend.getAllCustomers()).map((r) => r.id).sort()).toEqual(['kept-in-browser', 'new']);
  });
});

describe('saving and removing', () => {
  it('completes tags for every school, appends new ids and replaces known ones in place', async () => {
    const store = createRegisterStore();
    await store.getState().load();
    await store.getState().save(record('a', { nikkan: '甲' }));
    await store.getState().save(record('b'));
    await store.getState().save(record('a', { memo: '二回目', nikkan: '甲' }));
    const [a, b] = store.getState().records;
    expect([a.id, b.id, a.memo]).toEqual(['a', 'b', '二回目']);
    expect(Object.keys(a.cachedTags!)).toEqual(SCHOOLS);
    expect(a.nikkan).toBe('辛'); // 1990-06-15: the default school's day stem replaces the stale one
    expect(a.cachedTags!['takao-standard']).toEqual({ nikkan: '辛', kakuryoku: a.kakuryoku });
    expect((await fallbackBackend.getAllCustomers()).map((r) => r.memo)).toEqual(['二回目', '']);
  });

  it.each([
    ['complete tags are kept as they are', record('t', { nikkan: '癸', cachedTags: { 'takao-standard': { nikkan: '甲', kakuryoku: [] }, shugakuin: { nikkan: '甲', kakuryoku: [] } } }), '癸', '甲'],
    ['a birth outside the calendar keeps its own day stem', record('o', { birthday: '1850-01-01', nikkan: '丙', kakuryoku: ['自前'] }), '丙', ''],
  ])('%s', async (_, r, nikkan, tagged) => {
    const store = createRegisterStore();
    await store.getState().save(r);
    const [saved] = store.getState().records;
    expect(saved.nikkan).toBe(nikkan);
    expect(SCHOOLS.map((s) => saved.cachedTags![s].nikkan)).toEqual([tagged, tagged]);
    if (r.birthday === '1850-01-01') expect(saved.kakuryoku).toEqual(['自前']);
  });

  it('shows failures, keeps the records, and clears the error on the next success', async () => {
    const store = createRegisterStore();
    await store.getState().save(record('a'));
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('保存に失敗しました'));
    await store.getState().save(record('b'));
    expect(store.getState()).toMatchObject({ error: '保存に失敗しました' });
    vi.spyOn(fallbackBackend, 'deleteCustomer').mockRejectedValueOnce('bare text');
    await store.getState().remove('a');
    expect(store.getState().error).toBe('名簿の操作中にエラーが発生しました');
    expect(store.getState().records.map((r) => r.id)).toEqual(['a']);
    await store.getState().remove('a');
    expect(store.getState()).toMatchObject({ error: null, records: [] });
    expect(await fallbackBackend.getAllCustomers()).toEqual([]);
  });

  it('applies quick edits of one client one after another, each on the stored result of the last', async () => {
    const store = createRegisterStore();
    await store.getState().save(record('a'));
    // The first write is slow: the second edit must wait for it rather than start from the old record.
    const put = fallbackBackend.putCustomer.bind(fallbackBackend);
    vi.spyOn(fallbackBackend, 'putCustomer').mockImplementationOnce(async (r) => {
      await new Promise((resolve) => setTimeout(resolve, 30));
      return put(r);
    });
    const results = await Promise.all([
      store.getState().update('a', (r) => ({ ...r, name: '新しい名前' })),
      store.getState().update('a', (r) => ({ ...r, memo: '初回の相談' })),
    ]);
    expect(results).toEqual([true, true]);
    const [stored] = await fallbackBackend.getAllCustomers();
    expect([stored.name, stored.memo]).toEqual(['新しい名前', '初回の相談']);
    expect(store.getState().records[0]).toMatchObject({ name: '新しい名前', memo: '初回の相談' });
  });

  it('reports a failed or impossible edit as false with a message, and later edits still run', async () => {
    const store = createRegisterStore();
    await store.getState().save(record('a'));
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('保存に失敗しました'));
    expect(await store.getState().update('a', (r) => ({ ...r, memo: '失われる' }))).toBe(false);
    expect(store.getState().error).toBe('保存に失敗しました');
    expect(await store.getState().update('gone', (r) => r)).toBe(false);
    expect(store.getState().error).toBe('この顧客は名簿にありません（削除された可能性があります）');
    expect(await store.getState().update('a', (r) => ({ ...r, memo: '残る' }))).toBe(true);
    expect(store.getState()).toMatchObject({ error: null });
    expect(store.getState().records[0].memo).toBe('残る');
  });

  it('shows the host’s own words when the database refuses a write', async () => {
    const host = await startSqliteHost();
    const store = createRegisterStore();
    await store.getState().load();
    host.failNext(/INSERT INTO customers/, 'データベースファイルが読み取り専用のため保存できません: attempt to write a readonly database');
    await store.getState().save(record('a'));
    expect(store.getState().error).toBe('データベースファイルが読み取り専用のため保存できません: attempt to write a readonly database');
    expect(store.getState().records).toEqual([]);
    host.close();
  });
});

describe('tags computed in the background', () => {
  const untagged = (n: number) => Array.from({ length: n }, (_, i) => record(`r${String(i).padStart(3, '0')}`, { createdAt: i }));

  it('reports progress every 25 records and completes storage and the store', async () => {
    for (const r of untagged(60)) await fallbackBackend.putCustomer(r);
    const store = createRegisterStore();
    const seen: (TagProgress | null)[] = [];
    store.subscribe((s, before) => {
      if (s.migrating !== before.migrating) seen.push(s.migrating);
    });
    await store.getState().load();
    await settled(store);
    expect(seen).toEqual([{ done: 0, total: 60 }, { done: 25, total: 60 }, { done: 50, total: 60 }, null]);
    for (const r of [...store.getState().records, ...(await fallbackBackend.getAllCustomers())])
      expect(Object.keys(r.cachedTags ?? {})).toEqual(SCHOOLS);
  });

  it('starts once the font slices are registered, registering them if they still wait for an idle page', async () => {
    for (const r of untagged(30)) await fallbackBackend.putCustomer(r);
    let finish = () => {};
    const registerSlices = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    scheduleFontSlices(registerSlices, () => {}); // a page that never idles
    const store = createRegisterStore();
    const seen: (TagProgress | null)[] = [];
    store.subscribe((s, before) => {
      if (s.migrating !== before.migrating) seen.push(s.migrating);
    });
    await store.getState().load();
    expect(registerSlices).toHaveBeenCalledTimes(1);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(seen).toEqual([]);
    expect((await fallbackBackend.getAllCustomers()).some((r) => r.cachedTags !== undefined)).toBe(false);
    finish();
    await vi.waitFor(() => expect(seen.at(-1)).toBeNull());
    expect((await fallbackBackend.getAllCustomers()).every((r) => Object.keys(r.cachedTags ?? {}).length === 2)).toBe(true);
  });

  it('keeps edits and removals made while it runs', async () => {
    for (const r of untagged(30)) await fallbackBackend.putCustomer(r);
    const store = createRegisterStore();
    let edited = false;
    store.subscribe((s) => {
      if (s.migrating?.done !== 0 || edited) return;
      edited = true;
      // The reader works on while the first step runs: one memo edited, one client removed.
      void store.getState().save({ ...s.records.find((r) => r.id === 'r000')!, memo: '途中で編集', cachedTags: undefined });
      void store.getState().remove('r001');
    });
    await store.getState().load();
    await settled(store);
    for (const records of [store.getState().records, await fallbackBackend.getAllCustomers()]) {
      const byId = new Map(records.map((r) => [r.id, r]));
      expect(byId.get('r000')!.memo).toBe('途中で編集');
      expect(byId.has('r001')).toBe(false);
      expect(records).toHaveLength(29);
      expect(records.every((r) => Object.keys(r.cachedTags ?? {}).length === 2)).toBe(true);
    }
  });

  it('keeps what it finished when it is interrupted, and says so', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    // One batch is written, the next write fails.
    for (const r of untagged(TAG_WRITE_BATCH + 15)) await fallbackBackend.putCustomer(r);
    const write = fallbackBackend.updateSchoolTags;
    const update = vi.spyOn(fallbackBackend, 'updateSchoolTags');
    update.mockImplementationOnce(write).mockRejectedValueOnce(new Error('保存に失敗しました'));
    const store = createRegisterStore();
    await store.getState().load();
    await settled(store);
    expect(warn).toHaveBeenCalledWith(TAG_MIGRATION_WARNING, '保存に失敗しました');
    const tagged = (records: { cachedTags?: object }[]) => records.filter((r) => r.cachedTags).length;
    expect(tagged(store.getState().records)).toBe(TAG_WRITE_BATCH);
    expect(tagged(await fallbackBackend.getAllCustomers())).toBe(TAG_WRITE_BATCH);
  });
});
