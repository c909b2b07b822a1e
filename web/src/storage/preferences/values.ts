// The closed lists a preference may take, and the checks that narrow a value read from storage or
// a backup file to them. Free of the engine at run time (only its types are used).
import type { AgeDisplayMode } from '../../engine/types';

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

export const APP_THEMES = ['dark', 'light'] as const;
export type AppTheme = (typeof APP_THEMES)[number];

export const AISHO_LAYOUT_IDS = ['normal', 'romance', 'friendship'] as const;
export type AishoLayoutId = (typeof AISHO_LAYOUT_IDS)[number];

export const CUSTOM_SECTION_TARGETS = ['kantei', 'sogo', 'aisho'] as const;
export type CustomSectionTarget = (typeof CUSTOM_SECTION_TARGETS)[number];

// Keyed by the engine's union, so a mode added there fails to compile here until it is listed.
const AGE_DISPLAY_MODES: Record<AgeDisplayMode, true> = { 'man-nenrei': true, setsuiri: true, kazoedoshi: true };

const oneOf =
  <T extends string>(list: readonly T[]) =>
  (value: unknown): value is T =>
    list.some((item) => item === value);

export const isPdfThemeId = oneOf(PDF_THEME_IDS);
export const isAppTheme = oneOf(APP_THEMES);
export const isAishoLayoutId = oneOf(AISHO_LAYOUT_IDS);
export const isCustomSectionTarget = oneOf(CUSTOM_SECTION_TARGETS);
export const isAgeDisplayMode = (value: unknown): value is AgeDisplayMode =>
  typeof value === 'string' && Object.hasOwn(AGE_DISPLAY_MODES, value);

export interface CustomSection {
  id: string;
  target: CustomSectionTarget;
  title: string;
  /** Paragraphs separated by line breaks. */
  content: string;
  isEnabled: boolean;
}

export const isMap = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export const isBoolean = (value: unknown): value is boolean => typeof value === 'boolean';
export const isText = (value: unknown): value is string => typeof value === 'string';
export const isTextList = (value: unknown): value is string[] => Array.isArray(value) && value.every(isText);

export const isCustomSection = (value: unknown): value is CustomSection =>
  isMap(value) &&
  typeof value.id === 'string' &&
  typeof value.title === 'string' &&
  typeof value.content === 'string' &&
  isCustomSectionTarget(value.target) &&
  typeof value.isEnabled === 'boolean';

/** The entries of a map whose values pass `keep`; null when the value is no map at all. */
export function entriesOf<T>(value: unknown, keep: (entry: unknown) => entry is T): Record<string, T> | null {
  if (!isMap(value)) return null;
  return Object.fromEntries(Object.entries(value).filter((pair): pair is [string, T] => keep(pair[1])));
}
