// The reader's settings that are not client data, kept under one local-storage key and written
// back after every change. Free of the engine, so the frame can read the theme before it loads.
import { create } from 'zustand';
import { persist, type PersistStorage, type StorageValue } from 'zustand/middleware';
import { readLocal, writeLocal, removeLocal } from './localStore';

export const PREFERENCES_STORAGE_KEY = 'vespera-fortune-v1';
const STORED_VERSION = 0;

/** The eight diagnosis modules, in catalogue order. */
export const DIAGNOSIS_MODULE_IDS = [
  'basicPersonality',
  'innerEssence',
  'insenGogyo',
  'daiunStart',
  'lifeBiorhythm',
  'wealthFortune',
  'keyPersons',
  'majorTurningPoints',
] as const;

export const PDF_THEME_IDS = ['default', 'mystic-purple', 'romantic-pink'] as const;
export type PdfThemeId = (typeof PDF_THEME_IDS)[number];
export type AppTheme = 'dark' | 'light';

export type CustomSectionTarget = 'kantei' | 'sogo' | 'aisho';
export const CUSTOM_SECTION_TARGET_LABELS: Record<CustomSectionTarget, string> = {
  kantei: '鑑定文',
  sogo: '総合診断',
  aisho: '相性診断',
};

export interface CustomSection {
  id: string;
  target: CustomSectionTarget;
  title: string;
  /** Paragraphs separated by line breaks. */
  content: string;
  isEnabled: boolean;
}

export interface Preferences {
  outputSettings: Record<string, boolean>;
  customTexts: Record<string, string[]>;
  pdfTheme: string;
  appTheme: string;
  appZoom: number;
  printPages: Record<string, boolean>;
  printSections: Record<string, boolean>;
  aishoLayoutId: string;
  ageDisplayMode: string;
  labelOverrides: Record<string, string>;
  customSections: CustomSection[];
}

/** The persisted fields, in the order they are stored and backed up. */
export const PREFERENCE_KEYS = [
  'outputSettings',
  'customTexts',
  'pdfTheme',
  'appTheme',
  'appZoom',
  'printPages',
  'printSections',
  'aishoLayoutId',
  'ageDisplayMode',
  'labelOverrides',
  'customSections',
] as const satisfies readonly (keyof Preferences)[];

export interface PreferencesActions {
  setAishoLayoutId(id: string): void;
  setAgeDisplayMode(mode: string): void;
  setLabelOverride(key: string, text: string): void;
  resetLabelOverrides(): void;
  addCustomSection(target: CustomSectionTarget, title: string, content: string): string;
  updateCustomSection(id: string, changes: Partial<Omit<CustomSection, 'id'>>): void;
  removeCustomSection(id: string): void;
  toggleCustomSection(id: string, enabled: boolean): void;
  setOutputEnabled(moduleId: string, on: boolean): void;
  setPrintPageEnabled(pageId: string, on: boolean): void;
  setPrintSectionEnabled(sectionId: string, on: boolean): void;
  setAllOutputs(on: boolean): void;
  saveCustomText(moduleId: string, paragraphs: string[]): void;
  resetCustomText(moduleId: string): void;
  setPdfTheme(id: string): void;
  setAppTheme(theme: string): void;
  setAppZoom(zoom: number): void;
}

export type PreferencesState = Preferences & PreferencesActions;

const allModules = (on: boolean) => Object.fromEntries(DIAGNOSIS_MODULE_IDS.map((id) => [id, on]));

export function initialPreferences(): Preferences {
  return {
    outputSettings: allModules(true),
    customTexts: {},
    pdfTheme: 'default',
    appTheme: 'dark',
    appZoom: 1,
    printPages: { energy: true, zukai: true, unsei: false, hyakunen: false, koyomi: false },
    printSections: {
      honshitsu: true,
      yosen: true,
      'jusei-period': true,
      tekishoku: true,
      shugoshin: true,
      tenchusatsu: true,
    },
    aishoLayoutId: 'normal',
    ageDisplayMode: 'man-nenrei',
    labelOverrides: {},
    customSections: [],
  };
}

/** Zoom in tenths, halves rounded up, within 80–160 %. */
export function clampZoom(zoom: number): number {
  if (!Number.isFinite(zoom)) return 1;
  // Shed binary noise first so 1.15 counts as the half it was typed as.
  const tenths = Math.round(Number((zoom * 10).toFixed(9)));
  return Math.min(1.6, Math.max(0.8, tenths / 10));
}

export function enabledSections(sections: CustomSection[], target: CustomSectionTarget): CustomSection[] {
  return sections.filter((section) => section.target === target && section.isEnabled);
}

const hasText = (paragraph: unknown) => typeof paragraph === 'string' && /\S/u.test(paragraph);

export function hasCustomText(moduleId: string, customTexts: Record<string, string[]>): boolean {
  const paragraphs = customTexts[moduleId];
  return Array.isArray(paragraphs) && paragraphs.some(hasText);
}

export function effectivePdfTheme(id: string): PdfThemeId {
  return (PDF_THEME_IDS as readonly string[]).includes(id) ? (id as PdfThemeId) : 'default';
}

export function newSectionId(): string {
  const uuid = globalThis.crypto?.randomUUID;
  if (typeof uuid === 'function') return uuid.call(globalThis.crypto);
  return `cs-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
}

export function pickPreferences(state: Preferences): Preferences {
  return Object.fromEntries(PREFERENCE_KEYS.map((key) => [key, state[key]])) as unknown as Preferences;
}

const isMap = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Lays a stored state over the initial one; stored values are not otherwise checked here. */
export function mergeStoredPreferences(stored: unknown): Preferences {
  const initial = initialPreferences();
  if (!isMap(stored)) return initial;
  const merged = { ...initial } as Record<keyof Preferences, unknown>;
  for (const key of PREFERENCE_KEYS) {
    const value = stored[key];
    if (key === 'outputSettings' || key === 'printPages' || key === 'printSections') {
      merged[key] = isMap(value) ? { ...initial[key], ...value } : initial[key];
    } else if (key === 'appZoom') {
      merged[key] = typeof value === 'number' ? clampZoom(value) : 1;
    } else if (value !== undefined && value !== null) {
      merged[key] = value;
    }
  }
  return merged as Preferences;
}

const serialise = (state: Preferences): string =>
  JSON.stringify({ state: pickPreferences(state), version: STORED_VERSION } satisfies StorageValue<Preferences>);

// Invalid JSON throws here, which makes the store keep its initial values without writing.
const localPreferences: PersistStorage<Preferences> = {
  getItem: (name) => {
    const text = readLocal(name);
    return text === null ? null : (JSON.parse(text) as StorageValue<Preferences>);
  },
  setItem: (name, value) => {
    writeLocal(name, JSON.stringify(value));
  },
  removeItem: (name) => removeLocal(name),
};

export function createPreferencesStore() {
  return create<PreferencesState>()(
    persist<PreferencesState, [], [], Preferences>(
      (set, get) => {
        const update = <K extends keyof Preferences>(key: K, value: Preferences[K]) =>
          set({ [key]: value } as unknown as Partial<PreferencesState>);
        const sections = (change: (list: CustomSection[]) => CustomSection[]) =>
          update('customSections', change(get().customSections));
        return {
          ...initialPreferences(),
          setAishoLayoutId: (id) => update('aishoLayoutId', id),
          setAgeDisplayMode: (mode) => update('ageDisplayMode', mode),
          setLabelOverride(key, text) {
            const next = { ...get().labelOverrides };
            const label = text.trim();
            if (label === '') delete next[key];
            else next[key] = label;
            update('labelOverrides', next);
          },
          resetLabelOverrides: () => update('labelOverrides', {}),
          addCustomSection(target, title, content) {
            const id = newSectionId();
            sections((list) => [...list, { id, target, title: title.trim(), content, isEnabled: true }]);
            return id;
          },
          updateCustomSection: (id, changes) =>
            sections((list) => list.map((s) => (s.id === id ? { ...s, ...changes, id: s.id } : s))),
          removeCustomSection: (id) => sections((list) => list.filter((s) => s.id !== id)),
          toggleCustomSection: (id, enabled) =>
            sections((list) => list.map((s) => (s.id === id ? { ...s, isEnabled: enabled } : s))),
          setOutputEnabled: (moduleId, on) => update('outputSettings', { ...get().outputSettings, [moduleId]: on }),
          setPrintPageEnabled: (pageId, on) => update('printPages', { ...get().printPages, [pageId]: on }),
          setPrintSectionEnabled: (sectionId, on) =>
            update('printSections', { ...get().printSections, [sectionId]: on }),
          setAllOutputs: (on) => update('outputSettings', allModules(on)),
          saveCustomText(moduleId, paragraphs) {
            const next = { ...get().customTexts };
            const cut = paragraphs.map((p) => p.replace(/\s+$/u, ''));
            if (cut.some(hasText)) next[moduleId] = cut;
            else delete next[moduleId];
            update('customTexts', next);
          },
          resetCustomText(moduleId) {
            const next = { ...get().customTexts };
            delete next[moduleId];
            update('customTexts', next);
          },
          setPdfTheme: (id) => update('pdfTheme', id),
          setAppTheme: (theme) => update('appTheme', theme),
          setAppZoom: (zoom) => update('appZoom', clampZoom(zoom)),
        };
      },
      {
        name: PREFERENCES_STORAGE_KEY,
        version: STORED_VERSION,
        storage: localPreferences,
        partialize: pickPreferences,
        // A stored state of another version counts as empty.
        migrate: () => ({}) as Preferences,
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
