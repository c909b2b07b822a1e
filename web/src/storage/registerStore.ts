// The client register (名簿): every screen reads and changes it here. Storage first, then the store's
// copy; actions never throw, failures land in `error`.
import { create } from 'zustand';
import type { CustomerRecord } from './customerRecord';
import { deleteCustomer, fallbackReasonOf, getAllCustomers, putCustomer } from './backend';
import { migrateSchoolTags, type TagProgress } from './migrateSchoolTags';
import { withSchoolTags } from './schoolTags';
import { prepareSearchKeys } from './searchRecords';

export type RegisterStatus = 'idle' | 'loading' | 'ready' | 'error';

export const REGISTER_ERROR_FALLBACK = '名簿の操作中にエラーが発生しました';

/** Shown when the desktop program keeps its clients in the browser store because its database failed. */
export const fallbackNotice = (reason: string) =>
  `名簿のデータベースを使えないため、顧客データは当面この画面内の保存領域（ブラウザ）に保存されます。（${reason}）`;

export interface RegisterState {
  records: CustomerRecord[];
  status: RegisterStatus;
  error: string | null;
  migrating: TagProgress | null;
  load(): Promise<void>;
  /** Resolves true once the record is stored; a failure lands in `error` and resolves false. */
  save(record: CustomerRecord): Promise<boolean>;
  /**
   * Changes one client: edits wait for each other and each starts from the record as stored by the
   * one before, so two quick edits never lose the first. False when there is no such client or the
   * save failed.
   */
  update(id: string, change: (record: CustomerRecord) => CustomerRecord): Promise<boolean>;
  remove(id: string): Promise<void>;
}

export const NO_SUCH_CLIENT = 'この顧客は名簿にありません（削除された可能性があります）';

// While the desktop program keeps its clients in the browser store, that stays said: a successful
// write clears an earlier failure but not this line.
const clearedError = () => {
  const reason = fallbackReasonOf();
  return reason === null ? null : fallbackNotice(reason);
};

const messageOf = (failure: unknown) =>
  failure instanceof Error && failure.message ? failure.message : REGISTER_ERROR_FALLBACK;

const CHANGED_REGISTER_PREPARE_MS = 500;

export function createRegisterStore() {
  let edits: Promise<unknown> = Promise.resolve();
  const store = create<RegisterState>()((set, get) => ({
    records: [],
    status: 'idle',
    error: null,
    migrating: null,

    async load() {
      const { status } = get();
      if (status === 'loading' || status === 'ready') return;
      set({ status: 'loading', error: null });
      const started = performance.now();
      try {
        const records = await getAllCustomers();
        // Lets the register's load time be measured in the real program.
        performance.measure?.('vespera-register-load', { start: started });
        // A client registered while the register was still being read stays in the list.
        const loaded = new Set(records.map((r) => r.id));
        const savedMeanwhile = get().records.filter((r) => !loaded.has(r.id));
        set({ records: [...records, ...savedMeanwhile], status: 'ready', error: clearedError() });
      } catch (failure) {
        set({ status: 'error', error: messageOf(failure) });
        return;
      }
      // In a task of its own, so the first keystroke of a search finds the keys ready.
      setTimeout(() => prepareSearchKeys(get().records), 0);
      void migrateSchoolTags(store);
    },

    async save(record) {
      try {
        const complete = withSchoolTags(record);
        await putCustomer(complete);
        const records = get().records;
        const at = records.findIndex((r) => r.id === complete.id);
        set({
          records: at >= 0 ? records.map((r, i) => (i === at ? complete : r)) : [...records, complete],
          error: clearedError(),
        });
        return true;
      } catch (failure) {
        set({ error: messageOf(failure) });
        return false;
      }
    },

    update(id, change) {
      const turn = edits.then(async () => {
        const current = get().records.find((r) => r.id === id);
        if (!current) {
          set({ error: NO_SUCH_CLIENT });
          return false;
        }
        try {
          return await get().save(change(current));
        } catch (failure) {
          set({ error: messageOf(failure) });
          return false;
        }
      });
      edits = turn;
      return turn;
    },

    async remove(id) {
      try {
        await deleteCustomer(id);
        set({ records: get().records.filter((r) => r.id !== id), error: clearedError() });
      } catch (failure) {
        set({ error: messageOf(failure) });
      }
    },
  }));
  // A register changed after its load (a save, an edit, a deletion, new tags) has its search texts
  // worked out once it has stood still for a moment, rather than on the next keystroke.
  let preparing: ReturnType<typeof setTimeout> | undefined;
  store.subscribe((state, previous) => {
    if (state.records === previous.records || state.status !== 'ready' || previous.status !== 'ready') return;
    clearTimeout(preparing);
    preparing = setTimeout(() => prepareSearchKeys(store.getState().records), CHANGED_REGISTER_PREPARE_MS);
  });
  return store;
}

export const useRegisterStore = createRegisterStore();
