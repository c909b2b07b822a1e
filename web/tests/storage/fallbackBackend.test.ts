import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { record } from './records';

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
});

describe('the browser store', () => {
  it('keeps customers and texts across opens, replacing by id', async () => {
    await fallbackBackend.putCustomer(record('a', { memo: '前' }));
    await fallbackBackend.putCustomer(record('b'));
    await fallbackBackend.putCustomer(record('a', { memo: '後' }));
    await fallbackBackend.deleteCustomer('b');
    expect(await fallbackBackend.getAllCustomers()).toEqual([record('a', { memo: '後' })]);

    const paragraphs = ['一', '二'];
    await fallbackBackend.putText('t', paragraphs);
    paragraphs.push('後から足した段落'); // the stored list is a copy
    await fallbackBackend.putText('gone', ['x']);
    await fallbackBackend.deleteText('gone');
    expect(await fallbackBackend.getAllTexts()).toEqual({ t: ['一', '二'] });
  });

  it('creates both stores with their indexes at version 2', async () => {
    await fallbackBackend.getAllTexts();
    const db = await new Promise<IDBDatabase>((resolve) => {
      const open = indexedDB.open('vespera');
      open.onsuccess = () => resolve(open.result);
    });
    expect(db.version).toBe(2);
    const customers = db.transaction('customers').objectStore('customers');
    expect([customers.keyPath, [...customers.indexNames].sort()]).toEqual(['id', ['createdAt', 'nikkan']]);
    expect(db.transaction('custom_texts').objectStore('custom_texts').keyPath).toBe('id');
    db.close();
  });

  it('changes only the tag fields of records that still exist', async () => {
    await fallbackBackend.putCustomer(record('a', { memo: '編集', nikkan: '甲' }));
    const tags = { 'takao-standard': { nikkan: '辛', kakuryoku: ['格'] } };
    await fallbackBackend.updateSchoolTags([
      { id: 'a', cachedTags: tags, defaultTag: tags['takao-standard'] },
      { id: 'removed', cachedTags: tags, defaultTag: tags['takao-standard'] },
    ]);
    expect(await fallbackBackend.getAllCustomers()).toEqual([
      record('a', { memo: '編集', nikkan: '辛', kakuryoku: ['格'], cachedTags: tags }),
    ]);
  });

  it('says so when the web view has no IndexedDB', async () => {
    // @ts-expect-error a web view without IndexedDB
    delete globalThis.indexedDB;
    for (const call of [fallbackBackend.getAllCustomers, () => fallbackBackend.putCustomer(record('a'))])
      await expect(call()).rejects.toThrow('IndexedDB はこの環境では利用できません（ブラウザで実行してください）');
  });

  it('rejects a failed write with an error the store can show', async () => {
    // A record without its key is refused by the store itself; the message is the store's own.
    const failure = await fallbackBackend.putCustomer({ ...record('a'), id: undefined as unknown as string }).catch((e) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).not.toBe('');
  });
});
