// What a reading prints: the diagnosis modules with the reader's own texts, the optional report
// pages and the reading sections.
import { allModules } from './model';
import type { PreferencesSlice } from './state';

export interface OutputActions {
  setOutputEnabled(moduleId: string, on: boolean): void;
  setAllOutputs(on: boolean): void;
  saveCustomText(moduleId: string, paragraphs: string[]): void;
  resetCustomText(moduleId: string): void;
  setPrintPageEnabled(pageId: string, on: boolean): void;
  setPrintSectionEnabled(sectionId: string, on: boolean): void;
}

const hasText = (paragraph: unknown) => typeof paragraph === 'string' && /\S/u.test(paragraph);

export function hasCustomText(moduleId: string, customTexts: Record<string, string[]>): boolean {
  const paragraphs = customTexts[moduleId];
  return Array.isArray(paragraphs) && paragraphs.some(hasText);
}

export const createOutputSlice: PreferencesSlice<OutputActions> = (set, get) => ({
  setOutputEnabled: (moduleId, on) => set({ outputSettings: { ...get().outputSettings, [moduleId]: on } }),
  setAllOutputs: (on) => set({ outputSettings: allModules(on) }),
  saveCustomText(moduleId, paragraphs) {
    const next = { ...get().customTexts };
    const cut = paragraphs.map((p) => p.replace(/\s+$/u, ''));
    if (cut.some(hasText)) next[moduleId] = cut;
    else delete next[moduleId];
    set({ customTexts: next });
  },
  resetCustomText(moduleId) {
    const next = { ...get().customTexts };
    delete next[moduleId];
    set({ customTexts: next });
  },
  setPrintPageEnabled: (pageId, on) => set({ printPages: { ...get().printPages, [pageId]: on } }),
  setPrintSectionEnabled: (sectionId, on) => set({ printSections: { ...get().printSections, [sectionId]: on } }),
});
