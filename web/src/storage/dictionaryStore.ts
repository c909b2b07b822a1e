// The reader's dictionary: their own paragraphs for entries of the reading-text catalogue. Written
// to storage first, then kept here and handed to the chart, which recomputes at once.
import { create } from 'zustand';
import { deleteText, getAllTexts, putText, selectBackend } from './backend';
import { useChartStore } from './chartStore';
import type { TextMap } from './storageBackend';

export type DictionaryStatus = 'idle' | 'loading' | 'ready' | 'error';

export const DICTIONARY_ERROR_FALLBACK = '辞書の操作中にエラーが発生しました';
export const DICTIONARY_NOT_LOADED = '用語辞書を読み込めていないため、保存できません（画面を開き直してください）';

export interface DictionaryState {
  overrides: TextMap;
  status: DictionaryStatus;
  error: string | null;
  /** Where the entries are kept once loaded, so the editor can say so truthfully. */
  storedIn: 'sqlite' | 'indexeddb' | null;
  load(): Promise<void>;
  /** True once stored (or when the entry already holds exactly these paragraphs). */
  saveText(id: string, paragraphs: string[]): Promise<boolean>;
  resetText(id: string): Promise<boolean>;
}

const messageOf = (failure: unknown) =>
  failure instanceof Error && failure.message ? failure.message : DICTIONARY_ERROR_FALLBACK;

const sameParagraphs = (a: readonly string[] | undefined, b: readonly string[]) =>
  a !== undefined && a.length === b.length && a.every((p, i) => p === b[i]);

export function createDictionaryStore(toChart: (overrides: TextMap) => void = (o) => useChartStore.getState().setTextOverrides(o)) {
  return create<DictionaryState>()((set, get) => {
    // Before the dictionary has loaded, a write would start from an empty map and hide every saved
    // entry from the chart; so nothing is written until then.
    const loaded = () => {
      if (get().status === 'ready') return true;
      set({ error: DICTIONARY_NOT_LOADED });
      return false;
    };
    return {
      overrides: {},
      status: 'idle',
      error: null,
      storedIn: null,

      async load() {
        const { status } = get();
        if (status === 'loading' || status === 'ready') return;
        set({ status: 'loading', error: null });
        try {
          const overrides = await getAllTexts();
          const storedIn = (await selectBackend()).kind;
          set({ overrides, status: 'ready', storedIn });
          if (Object.keys(overrides).length > 0) toChart(overrides);
        } catch (failure) {
          set({ status: 'error', error: messageOf(failure) });
        }
      },

      async saveText(id, paragraphs) {
        if (!loaded()) return false;
        if (sameParagraphs(get().overrides[id], paragraphs)) return true;
        const copy = [...paragraphs];
        try {
          await putText(id, copy);
        } catch (failure) {
          set({ error: messageOf(failure) });
          return false;
        }
        const overrides = { ...get().overrides, [id]: copy };
        set({ overrides, error: null });
        toChart(overrides);
        return true;
      },

      async resetText(id) {
        if (!loaded()) return false;
        try {
          await deleteText(id);
        } catch (failure) {
          set({ error: messageOf(failure) });
          return false;
        }
        const overrides = Object.fromEntries(Object.entries(get().overrides).filter(([key]) => key !== id));
        set({ overrides, error: null });
        toChart(overrides);
        return true;
      },
    };
  });
}

export const useDictionaryStore = createDictionaryStore();
