// The web view's own IndexedDB store: used outside the desktop program, or when its database cannot
// be used. Each operation opens the database, runs one transaction and closes it again.
import type { CustomerRecord } from './customerRecord';
import type { StorageBackend, TagUpdate, TextMap } from './storageBackend';

const DATABASE_NAME = 'vespera';
const DATABASE_VERSION = 2;
const CUSTOMERS = 'customers';
const TEXTS = 'custom_texts';

export const FALLBACK_MESSAGES = {
  unavailable: 'IndexedDB はこの環境では利用できません（ブラウザで実行してください）',
  open: 'IndexedDB を開けませんでした',
  readCustomers: '読み込みに失敗しました',
  writeCustomer: '保存に失敗しました',
  deleteCustomer: '削除に失敗しました',
  readTexts: '辞書の読み込みに失敗しました',
  writeText: '辞書の保存に失敗しました',
  deleteText: '辞書の削除に失敗しました',
} as const;

export function indexedDbAvailable(): boolean {
  return typeof globalThis.indexedDB !== 'undefined' && globalThis.indexedDB !== null;
}

// The request's or transaction's own error when it has one, otherwise our message.
const failure = (own: DOMException | null | undefined, message: string) => own ?? new Error(message);

function openDatabase(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    if (!indexedDbAvailable()) {
      reject(new Error(FALLBACK_MESSAGES.unavailable));
      return;
    }
    let request: IDBOpenDBRequest;
    try {
      request = globalThis.indexedDB.open(DATABASE_NAME, DATABASE_VERSION);
    } catch (error) {
      reject(error instanceof Error ? error : new Error(FALLBACK_MESSAGES.open));
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(CUSTOMERS)) {
        const customers = db.createObjectStore(CUSTOMERS, { keyPath: 'id' });
        customers.createIndex('createdAt', 'createdAt', { unique: false });
        customers.createIndex('nikkan', 'nikkan', { unique: false });
      }
      if (!db.objectStoreNames.contains(TEXTS)) db.createObjectStore(TEXTS, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(failure(request.error, FALLBACK_MESSAGES.open));
  });
}

/** Runs `work` in one transaction; resolves with its result once the transaction has committed. */
async function transact<T>(
  store: string,
  mode: IDBTransactionMode,
  message: string,
  work: (objects: IDBObjectStore, done: (value: T) => void) => void,
): Promise<T> {
  const db = await openDatabase();
  try {
    return await new Promise<T>((resolve, reject) => {
      let result: T;
      const tx = db.transaction(store, mode);
      tx.oncomplete = () => resolve(result);
      tx.onerror = () => reject(failure(tx.error, message));
      tx.onabort = () => reject(failure(tx.error, message));
      try {
        work(tx.objectStore(store), (value) => {
          result = value;
        });
      } catch (error) {
        reject(error instanceof Error ? error : new Error(message));
        try {
          tx.abort();
        } catch {
          // Already finished.
        }
      }
    });
  } finally {
    db.close();
  }
}

export const fallbackBackend: StorageBackend = {
  kind: 'indexeddb',

  getAllCustomers: () =>
    transact<CustomerRecord[]>(CUSTOMERS, 'readonly', FALLBACK_MESSAGES.readCustomers, (objects, done) => {
      const request = objects.getAll();
      request.onsuccess = () => done(request.result as CustomerRecord[]);
    }),

  putCustomer: (record) =>
    transact<void>(CUSTOMERS, 'readwrite', FALLBACK_MESSAGES.writeCustomer, (objects) => {
      objects.put(record);
    }),

  deleteCustomer: (id) =>
    transact<void>(CUSTOMERS, 'readwrite', FALLBACK_MESSAGES.deleteCustomer, (objects) => {
      objects.delete(id);
    }),

  getAllTexts: () =>
    transact<TextMap>(TEXTS, 'readonly', FALLBACK_MESSAGES.readTexts, (objects, done) => {
      const request = objects.getAll();
      request.onsuccess = () => {
        const texts: TextMap = {};
        for (const entry of request.result as { id: string; paragraphs: string[] }[]) texts[entry.id] = entry.paragraphs;
        done(texts);
      };
    }),

  putText: (id, paragraphs) =>
    transact<void>(TEXTS, 'readwrite', FALLBACK_MESSAGES.writeText, (objects) => {
      objects.put({ id, paragraphs: [...paragraphs] });
    }),

  deleteText: (id) =>
    transact<void>(TEXTS, 'readwrite', FALLBACK_MESSAGES.deleteText, (objects) => {
      objects.delete(id);
    }),

  updateSchoolTags: (updates: TagUpdate[]) =>
    transact<void>(CUSTOMERS, 'readwrite', FALLBACK_MESSAGES.writeCustomer, (objects) => {
      // Read each record inside the same transaction and change only its tag fields.
      for (const update of updates) {
        const request = objects.get(update.id);
        request.onsuccess = () => {
          const current = request.result as CustomerRecord | undefined;
          if (!current) return;
          const next: CustomerRecord = { ...current, cachedTags: update.cachedTags };
          if (update.defaultTag.nikkan !== '') {
            next.nikkan = update.defaultTag.nikkan;
            next.kakuryoku = update.defaultTag.kakuryoku;
          }
          objects.put(next);
        };
      }
    }),
};
