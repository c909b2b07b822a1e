import { IDBFactory } from 'fake-indexeddb';
import { resetBackendChoice } from '../../src/storage/backend';
import { resetTagMigration } from '../../src/storage/migrateSchoolTags';
import { useRegisterStore } from '../../src/storage/registerStore';

/** An empty browser store behind an unloaded register, with the backend chosen afresh. */
export function freshBrowserRegister() {
  resetBackendChoice();
  resetTagMigration();
  globalThis.indexedDB = new IDBFactory();
  useRegisterStore.setState({ records: [], status: 'idle', error: null, migrating: null });
}
