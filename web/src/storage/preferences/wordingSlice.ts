// The reader's own words: renamed terms and the sections added to every client's reports.
import type { PreferencesSlice } from './state';
import type { CustomSection, CustomSectionTarget } from './values';

export interface WordingActions {
  setLabelOverride(key: string, text: string): void;
  resetLabelOverrides(): void;
  addCustomSection(target: CustomSectionTarget, title: string, content: string): string;
  updateCustomSection(id: string, changes: Partial<Omit<CustomSection, 'id'>>): void;
  removeCustomSection(id: string): void;
  toggleCustomSection(id: string, enabled: boolean): void;
}

export function newSectionId(): string {
  const uuid = globalThis.crypto?.randomUUID;
  if (typeof uuid === 'function') return uuid.call(globalThis.crypto);
  return `cs-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
}

export function enabledSections(sections: CustomSection[], target: CustomSectionTarget): CustomSection[] {
  return sections.filter((section) => section.target === target && section.isEnabled);
}

export const createWordingSlice: PreferencesSlice<WordingActions> = (set, get) => {
  const sections = (change: (list: CustomSection[]) => CustomSection[]) =>
    set({ customSections: change(get().customSections) });
  return {
    setLabelOverride(key, text) {
      const next = { ...get().labelOverrides };
      const label = text.trim();
      if (label === '') delete next[key];
      else next[key] = label;
      set({ labelOverrides: next });
    },
    resetLabelOverrides: () => set({ labelOverrides: {} }),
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
  };
};
