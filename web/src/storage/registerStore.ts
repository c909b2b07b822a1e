// The client register (名簿): every screen reads and changes it here. Storage first, then the store's
// copy; actions never throw, failures land in `error`.
import { create } from 'zustand';
import type { CustomerRecord } from './customerRecord';
import { deleteCustomer, fallbackReasonOf, getAllCustomers, putCustomer } from './backend';
import { migrateSchoolTags, type TagProgress } from './migrateSchoolTags';
import { withSchoolTags } from './schoolTags';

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
  save(record: CustomerRecord): Promise<void>;
  remove(id: string): Promise<void>;
}

// While the desktop program keeps its clients in the browser store, that stays said: a successful
// write clears an earlier failure but not this line.
const clearedError = () => {
  const reason = fallbackReasonOf();
  return reason === null ? null : fallbackNotice(reason);
};

const messageOf = (failure: unknown) =>
  failure instanceof Error && failure.message ? failure.message : REGISTER_ERROR_FALLBACK;

export function createRegisterStore() {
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
      } catch (failure) {
        set({ error: messageOf(failure) });
      }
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
  return store;
}

export const useRegisterStore = createRegisterStore();
