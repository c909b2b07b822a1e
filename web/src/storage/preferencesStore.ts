// The reader's settings that are not client data, kept under one local-storage key and written
// back after every change. Free of the engine, so the frame can read the theme before it loads.
import { create } from 'zustand';
import { persist, type PersistStorage, type StorageValue } from 'zustand/middleware';
import { readLocal, writeLocal, removeLocal } from './localStore';
import { createDisplaySlice } from './preferences/displaySlice';
import { initialPreferences, mergeStoredPreferences, pickPreferences, type Preferences } from './preferences/model';
import { createOutputSlice } from './preferences/outputSlice';
import type { PreferencesState } from './preferences/state';
import { isMap, isPdfThemeId, type CustomSectionTarget, type PdfThemeId } from './preferences/values';
import { createWordingSlice } from './preferences/wordingSlice';

export * from './preferences/values';
export * from './preferences/model';
export type { PreferencesActions, PreferencesState } from './preferences/state';
export { hasCustomText } from './preferences/outputSlice';
export { enabledSections, newSectionId } from './preferences/wordingSlice';

export const PREFERENCES_STORAGE_KEY = 'vespera-fortune-v1';
const STORED_VERSION = 0;

export const CUSTOM_SECTION_TARGET_LABELS: Record<CustomSectionTarget, string> = {
  kantei: '鑑定文',
  sogo: '総合診断',
  aisho: '相性診断',
};

export const effectivePdfTheme = (id: string): PdfThemeId => (isPdfThemeId(id) ? id : 'default');

const serialise = (state: Preferences): string =>
  JSON.stringify({ state: pickPreferences(state), version: STORED_VERSION } satisfies StorageValue<Preferences>);

// What is stored is read as unknown; mergeStoredPreferences narrows it. Invalid JSON throws here,
// which makes the store keep its initial values without writing.
const localPreferences: PersistStorage<unknown> = {
  getItem: (name) => {
    const text = readLocal(name);
    if (text === null) return null;
    const value: unknown = JSON.parse(text);
    if (!isMap(value)) return null;
    return { state: value.state, version: typeof value.version === 'number' ? value.version : undefined };
  },
  setItem: (name, value) => {
    writeLocal(name, JSON.stringify(value));
  },
  removeItem: (name) => removeLocal(name),
};

export function createPreferencesStore() {
  return create<PreferencesState>()(
    persist<PreferencesState, [], [], unknown>(
      (...slice) => ({
        ...initialPreferences(),
        ...createDisplaySlice(...slice),
        ...createOutputSlice(...slice),
        ...createWordingSlice(...slice),
      }),
      {
        name: PREFERENCES_STORAGE_KEY,
        version: STORED_VERSION,
        storage: localPreferences,
        partialize: pickPreferences,
        // A stored state of another version counts as empty.
        migrate: () => null,
        merge: (stored, current) => ({ ...current, ...mergeStoredPreferences(stored) }),
        // Normalise the stored text at every start (not after a JSON error: that text is left alone).
        onRehydrateStorage: () => (state, error) => {
          if (!error && state) writeLocal(PREFERENCES_STORAGE_KEY, serialise(state));
        },
      },
    ),
  );
}

export const usePreferencesStore = createPreferencesStore();

/** Replaces the given fields at once and writes them back (the full restore uses this). */
export function applyPreferences(partial: Partial<Preferences>): void {
  usePreferencesStore.setState(partial);
}
