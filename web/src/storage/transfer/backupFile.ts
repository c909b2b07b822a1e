// The two JSON backups: the register alone ("meibo-backup") and everything the reader keeps
// ("full-backup": clients, dictionary, settings and tone), and the plan a restore follows.
import type { Tone } from '../../engine';
import { TONES } from '../../engine/copies';
import type { CustomerRecord } from '../customerRecord';
import { PREFERENCE_KEYS, type Preferences } from '../preferencesStore';
import * as valid from '../preferences/values';
import type { TextMap } from '../storageBackend';
import { validateRecords } from './validateRecords';

export interface RegisterBackup {
  app: 'vespera';
  kind: 'meibo-backup';
  version: 1;
  exportedAt: string;
  records: CustomerRecord[];
}

export interface FullBackup {
  app: 'vespera';
  kind: 'full-backup';
  version: 1;
  exportedAt: string;
  customers: CustomerRecord[];
  dictionary: TextMap;
  settings: { fortune: Preferences; tone: Tone };
}

export function registerBackupText(records: CustomerRecord[], now: Date = new Date()): string {
  const backup: RegisterBackup = { app: 'vespera', kind: 'meibo-backup', version: 1, exportedAt: now.toISOString(), records };
  return JSON.stringify(backup, null, 2);
}

export function fullBackupText(
  customers: CustomerRecord[],
  dictionary: TextMap,
  fortune: Preferences,
  tone: Tone,
  now: Date = new Date(),
): string {
  const backup: FullBackup = {
    app: 'vespera',
    kind: 'full-backup',
    version: 1,
    exportedAt: now.toISOString(),
    customers,
    dictionary,
    settings: { fortune, tone },
  };
  return JSON.stringify(backup, null, 2);
}

/** What a restore will write; nothing is ever deleted by it. */
export interface BackupPlan {
  customers: CustomerRecord[];
  dictionary: TextMap | null;
  preferences: Partial<Preferences> | null;
  tone: Tone | null;
  /** Parts of the file that were skipped, in file order: customers, dictionary, settings. */
  warnings: string[];
}

export type ParsedBackup = { plan: BackupPlan; errors: [] } | { plan: null; errors: string[] };

export const JSON_PARSE_FAILED = 'JSONの解析に失敗しました';
export const NOT_A_BACKUP_OBJECT = 'バックアップファイルの形式が不正です';
export const NOT_A_VESPERA_BACKUP = 'VESPERAのバックアップファイルではありません';

/** Editors on Windows often save JSON with a byte-order mark, which JSON itself does not allow. */
export const withoutBom = (text: string) => (text.startsWith('\uFEFF') ? text.slice(1) : text);

const keepCurrent = (key: string) => `設定「${key}」は形式が不正のため現在の値を維持します`;
const dropped = (key: string, count: number) => `設定「${key}」の不正な${count}件を読み飛ばしました`;

/** Keeps the entries of a map that `take` turns into a value; warns when the value or entries are bad. */
function mapOf<T>(key: string, value: unknown, warnings: string[], take: (entry: unknown) => T | undefined) {
  if (!valid.isMap(value)) {
    warnings.push(keepCurrent(key));
    return undefined;
  }
  const kept: [string, T][] = [];
  let bad = 0;
  for (const [name, entry] of Object.entries(value)) {
    const taken = take(entry);
    if (taken !== undefined) kept.push([name, taken]);
    else bad++;
  }
  if (bad > 0) warnings.push(dropped(key, bad));
  return Object.fromEntries(kept);
}

const booleanEntry = (entry: unknown) => (valid.isBoolean(entry) ? entry : undefined);
const textEntry = (entry: unknown) => (valid.isText(entry) ? entry : undefined);
// Older backups kept a module's text as one string with a paragraph a line.
const paragraphsEntry = (entry: unknown) => {
  if (valid.isTextList(entry)) return entry;
  if (typeof entry === 'string' && entry.trim() !== '') return entry.split('\n').filter((line) => line.trim() !== '');
  return undefined;
};
const isZoom = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const isNamed = (value: unknown): value is string => typeof value === 'string' && value !== '';

function put<K extends keyof Preferences>(taken: Partial<Preferences>, key: K, value: Preferences[K] | undefined) {
  if (value !== undefined) taken[key] = value;
}

/** Takes one setting into `taken` when it is well-formed, else warns and leaves it out. */
function takePreference(key: (typeof PREFERENCE_KEYS)[number], value: unknown, warnings: string[], taken: Partial<Preferences>) {
  const checked = <T>(is: (value: unknown) => value is T): T | undefined => {
    if (is(value)) return value;
    warnings.push(keepCurrent(key));
    return undefined;
  };
  switch (key) {
    case 'outputSettings':
    case 'printPages':
    case 'printSections':
      return put(taken, key, mapOf(key, value, warnings, booleanEntry));
    case 'customTexts':
      return put(taken, key, mapOf(key, value, warnings, paragraphsEntry));
    case 'labelOverrides':
      return put(taken, key, mapOf(key, value, warnings, textEntry));
    case 'pdfTheme':
      return put(taken, key, checked(valid.isPdfThemeId));
    case 'appTheme':
      return put(taken, key, checked(valid.isAppTheme));
    case 'appZoom':
      return put(taken, key, checked(isZoom));
    case 'aishoLayoutId': {
      // Any named layout is taken; one this version does not know is shown as the standard one.
      const named = checked(isNamed);
      return put(taken, key, named === undefined ? undefined : valid.isAishoLayoutId(named) ? named : 'normal');
    }
    case 'ageDisplayMode':
      return put(taken, key, checked(valid.isAgeDisplayMode));
    case 'customSections': {
      if (!Array.isArray(value)) {
        warnings.push(keepCurrent(key));
        return;
      }
      const kept = value.filter(valid.isCustomSection).map(({ id, target, title, content, isEnabled }) => ({ id, target, title, content, isEnabled }));
      if (kept.length < value.length) warnings.push(dropped(key, value.length - kept.length));
      return put(taken, key, kept);
    }
  }
}

function preferencesOf(settings: Record<string, unknown>, warnings: string[]): Partial<Preferences> | null {
  const fortune = settings.fortune;
  if (!valid.isMap(fortune)) return null;
  const taken: Partial<Preferences> = {};
  for (const key of PREFERENCE_KEYS) {
    if (Object.hasOwn(fortune, key)) takePreference(key, fortune[key], warnings, taken);
  }
  return Object.keys(taken).length === 0 ? null : taken;
}

function dictionaryOf(value: unknown, warnings: string[]): TextMap | null {
  if (!valid.isMap(value)) return null;
  const kept: [string, string[]][] = [];
  for (const [id, paragraphs] of Object.entries(value)) {
    if (valid.isTextList(paragraphs) && paragraphs.length > 0) kept.push([id, [...paragraphs]]);
    else warnings.push(`辞書「${id}」は形式が不正のため読み飛ばしました`);
  }
  return Object.fromEntries(kept);
}

/**
 * Reads either backup. Errors mean the file is refused as a whole; a customer element that is not
 * an object throws (the caller reports it), so a broken file is never restored in part.
 */
export function parseBackupFile(text: string, now: number = Date.now()): ParsedBackup {
  let value: unknown;
  try {
    value = JSON.parse(withoutBom(text));
  } catch {
    return { plan: null, errors: [JSON_PARSE_FAILED] };
  }
  if (!valid.isMap(value)) return { plan: null, errors: [NOT_A_BACKUP_OBJECT] };
  if (value.kind === 'meibo-backup') {
    const { records, messages } = validateRecords(value.records, now);
    return { plan: { customers: records, dictionary: null, preferences: null, tone: null, warnings: messages }, errors: [] };
  }
  if (value.kind !== 'full-backup' || value.app !== 'vespera') return { plan: null, errors: [NOT_A_VESPERA_BACKUP] };
  const { records, messages } = validateRecords(value.customers ?? [], now);
  const warnings = [...messages];
  const dictionary = dictionaryOf(value.dictionary, warnings);
  const settings = valid.isMap(value.settings) ? value.settings : {};
  const preferences = preferencesOf(settings, warnings);
  const tone = TONES.find((known) => known === settings.tone) ?? null;
  return { plan: { customers: records, dictionary, preferences, tone, warnings }, errors: [] };
}

/** The confirmation's summary: 顧客 n件・辞書 m項目・設定 あり/なし・文体 あり/なし. */
export function planSummary(plan: BackupPlan): string {
  const entries = plan.dictionary ? Object.keys(plan.dictionary).length : 0;
  return `顧客 ${plan.customers.length}件・辞書 ${entries}項目・設定 ${plan.preferences ? 'あり' : 'なし'}・文体 ${plan.tone ? 'あり' : 'なし'}`;
}
