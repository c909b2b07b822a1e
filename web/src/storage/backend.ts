// Which store answers: SQLite inside the desktop program, the browser store outside it or when the
// database cannot be used. Decided once per page life; callers never know which store answered.
import { isDesktop } from '../host/bridge';
import type { CustomerRecord } from './customerRecord';
import { fallbackBackend } from './fallbackBackend';
import { openRegisterDatabase, sqliteBackend } from './sqliteBackend';
import type { StorageBackend, TagUpdate } from './storageBackend';

export const FALLBACK_WARNING = '[storage] SQLite の初期化に失敗したため IndexedDB へフォールバックします:';

let choice: Promise<StorageBackend> | null = null;
let fallbackReason: string | null = null;

export function selectBackend(): Promise<StorageBackend> {
  if (!choice) {
    choice = (async () => {
      if (!isDesktop()) return fallbackBackend;
      try {
        // Opening prepares and checks the database; the register's own load reads it right after.
        await openRegisterDatabase();
        return sqliteBackend;
      } catch (error) {
        console.warn(FALLBACK_WARNING, error);
        fallbackReason = error instanceof Error ? error.message : String(error);
        return fallbackBackend;
      }
    })();
  }
  return choice;
}

/** Why the desktop program keeps its clients in the browser store for now, or null when it does not. */
export function fallbackReasonOf(): string | null {
  return fallbackReason;
}

/** Forgets the choice (tests start each case from a fresh page). */
export function resetBackendChoice(): void {
  choice = null;
  fallbackReason = null;
}

export const getAllCustomers = async () => (await selectBackend()).getAllCustomers();
export const putCustomer = async (record: CustomerRecord) => (await selectBackend()).putCustomer(record);
export const deleteCustomer = async (id: string) => (await selectBackend()).deleteCustomer(id);
export const getAllTexts = async () => (await selectBackend()).getAllTexts();
export const putText = async (id: string, paragraphs: string[]) => (await selectBackend()).putText(id, paragraphs);
export const deleteText = async (id: string) => (await selectBackend()).deleteText(id);
export const updateSchoolTags = async (updates: TagUpdate[]) => (await selectBackend()).updateSchoolTags(updates);
