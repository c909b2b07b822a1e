// The reader's settings as stored: the fields, their defaults, and how a stored state is read back.
import type { AgeDisplayMode } from '../../engine/types';
import {
  DIAGNOSIS_MODULE_IDS,
  entriesOf,
  isAgeDisplayMode,
  isAishoLayoutId,
  isAppTheme,
  isBoolean,
  isCustomSection,
  isMap,
  isPdfThemeId,
  isText,
  isTextList,
  type AishoLayoutId,
  type AppTheme,
  type CustomSection,
  type PdfThemeId,
} from './values';

export interface Preferences {
  outputSettings: Record<string, boolean>;
  customTexts: Record<string, string[]>;
  pdfTheme: PdfThemeId;
  appTheme: AppTheme;
  appZoom: number;
  printPages: Record<string, boolean>;
  printSections: Record<string, boolean>;
  aishoLayoutId: AishoLayoutId;
  ageDisplayMode: AgeDisplayMode;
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

export const allModules = (on: boolean): Record<string, boolean> =>
  Object.fromEntries(DIAGNOSIS_MODULE_IDS.map((id) => [id, on]));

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

/** The persisted fields alone, in stored order (the state also holds the actions). */
export const pickPreferences = (state: Preferences): Preferences => ({
  outputSettings: state.outputSettings,
  customTexts: state.customTexts,
  pdfTheme: state.pdfTheme,
  appTheme: state.appTheme,
  appZoom: state.appZoom,
  printPages: state.printPages,
  printSections: state.printSections,
  aishoLayoutId: state.aishoLayoutId,
  ageDisplayMode: state.ageDisplayMode,
  labelOverrides: state.labelOverrides,
  customSections: state.customSections,
});

const either = <T>(value: unknown, is: (value: unknown) => value is T, fallback: T): T => (is(value) ? value : fallback);

/**
 * Lays a stored state over the initial one. A value of the wrong kind, or outside its list, counts
 * as absent; a map keeps its well-formed entries and a list its well-formed sections.
 */
export function mergeStoredPreferences(stored: unknown): Preferences {
  const initial = initialPreferences();
  if (!isMap(stored)) return initial;
  return {
    outputSettings: { ...initial.outputSettings, ...entriesOf(stored.outputSettings, isBoolean) },
    customTexts: entriesOf(stored.customTexts, isTextList) ?? initial.customTexts,
    pdfTheme: either(stored.pdfTheme, isPdfThemeId, initial.pdfTheme),
    appTheme: either(stored.appTheme, isAppTheme, initial.appTheme),
    appZoom: typeof stored.appZoom === 'number' ? clampZoom(stored.appZoom) : initial.appZoom,
    printPages: { ...initial.printPages, ...entriesOf(stored.printPages, isBoolean) },
    printSections: { ...initial.printSections, ...entriesOf(stored.printSections, isBoolean) },
    aishoLayoutId: either(stored.aishoLayoutId, isAishoLayoutId, initial.aishoLayoutId),
    ageDisplayMode: either(stored.ageDisplayMode, isAgeDisplayMode, initial.ageDisplayMode),
    labelOverrides: entriesOf(stored.labelOverrides, isText) ?? initial.labelOverrides,
    customSections: Array.isArray(stored.customSections)
      ? stored.customSections.filter(isCustomSection)
      : initial.customSections,
  };
}
