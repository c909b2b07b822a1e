// The two JSON backups: the register alone ("meibo-backup") and everything the reader keeps
// ("full-backup": clients, dictionary, settings and tone), and the plan a restore follows.
import type { Tone } from '../../engine';
import type { CustomerRecord } from '../customerRecord';
import { PREFERENCE_KEYS, type CustomSection, type Preferences } from '../preferencesStore';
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

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const isTextList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((item) => typeof item === 'string');

const TONES: readonly Tone[] = ['standard', 'assertive', 'gentle'];
const PDF_THEMES = ['default', 'mystic-purple', 'romantic-pink'];
const APP_THEMES = ['dark', 'light'];
const AGE_MODES = ['man-nenrei', 'setsuiri', 'kazoedoshi'];
const SECTION_TARGETS = ['kantei', 'sogo', 'aisho'];

const keepCurrent = (key: string) => `設定「${key}」は形式が不正のため現在の値を維持します`;
const dropped = (key: string, count: number) => `設定「${key}」の不正な${count}件を読み飛ばしました`;

type Check = { ok: true; value: unknown } | { ok: false };

/** Keeps the entries of a map whose values `take` accepts; warns when the value or entries are bad. */
function mapOf(key: string, value: unknown, warnings: string[], take: (entry: unknown) => Check): Check {
  if (!isObject(value)) {
    warnings.push(keepCurrent(key));
    return { ok: false };
  }
  const kept: [string, unknown][] = [];
  let bad = 0;
  for (const [name, entry] of Object.entries(value)) {
    const checked = take(entry);
    if (checked.ok) kept.push([name, checked.value]);
    else bad++;
  }
  if (bad > 0) warnings.push(dropped(key, bad));
  return { ok: true, value: Object.fromEntries(kept) };
}

function oneOf(key: string, value: unknown, allowed: (value: unknown) => boolean, warnings: string[]): Check {
  if (allowed(value)) return { ok: true, value };
  warnings.push(keepCurrent(key));
  return { ok: false };
}

const isSection = (value: unknown): value is CustomSection =>
  isObject(value) &&
  typeof value.id === 'string' &&
  typeof value.title === 'string' &&
  typeof value.content === 'string' &&
  SECTION_TARGETS.includes(value.target as string) &&
  typeof value.isEnabled === 'boolean';

function preference(key: (typeof PREFERENCE_KEYS)[number], value: unknown, warnings: string[]): Check {
  switch (key) {
    case 'outputSettings':
    case 'printPages':
    case 'printSections':
      return mapOf(key, value, warnings, (v) => (typeof v === 'boolean' ? { ok: true, value: v } : { ok: false }));
    case 'customTexts':
      return mapOf(key, value, warnings, (v) => {
        if (isTextList(v)) return { ok: true, value: v };
        if (typeof v === 'string' && v.trim() !== '') return { ok: true, value: v.split('\n').filter((line) => line.trim() !== '') };
        return { ok: false };
      });
    case 'labelOverrides':
      return mapOf(key, value, warnings, (v) => (typeof v === 'string' ? { ok: true, value: v } : { ok: false }));
    case 'pdfTheme':
      return oneOf(key, value, (v) => PDF_THEMES.includes(v as string), warnings);
    case 'appTheme':
      return oneOf(key, value, (v) => APP_THEMES.includes(v as string), warnings);
    case 'appZoom':
      return oneOf(key, value, (v) => typeof v === 'number' && Number.isFinite(v), warnings);
    case 'aishoLayoutId':
      return oneOf(key, value, (v) => typeof v === 'string' && v !== '', warnings);
    case 'ageDisplayMode':
      return oneOf(key, value, (v) => AGE_MODES.includes(v as string), warnings);
    case 'customSections': {
      if (!Array.isArray(value)) {
        warnings.push(keepCurrent(key));
        return { ok: false };
      }
      const kept = value.filter(isSection).map(({ id, target, title, content, isEnabled }) => ({ id, target, title, content, isEnabled }));
      if (kept.length < value.length) warnings.push(dropped(key, value.length - kept.length));
      return { ok: true, value: kept };
    }
  }
}

function preferencesOf(settings: Record<string, unknown>, warnings: string[]): Partial<Preferences> | null {
  const fortune = settings.fortune;
  if (!isObject(fortune)) return null;
  const taken: Partial<Record<keyof Preferences, unknown>> = {};
  for (const key of PREFERENCE_KEYS) {
    if (!Object.hasOwn(fortune, key)) continue;
    const checked = preference(key, fortune[key], warnings);
    if (checked.ok) taken[key] = checked.value;
  }
  return Object.keys(taken).length === 0 ? null : (taken as Partial<Preferences>);
}

function dictionaryOf(value: unknown, warnings: string[]): TextMap | null {
  if (!isObject(value)) return null;
  const kept: [string, string[]][] = [];
  for (const [id, paragraphs] of Object.entries(value)) {
    if (isTextList(paragraphs) && paragraphs.length > 0) kept.push([id, [...paragraphs]]);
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
  if (!isObject(value)) return { plan: null, errors: [NOT_A_BACKUP_OBJECT] };
  if (value.kind === 'meibo-backup') {
    const { records, messages } = validateRecords(value.records, now);
    return { plan: { customers: records, dictionary: null, preferences: null, tone: null, warnings: messages }, errors: [] };
  }
  if (value.kind !== 'full-backup' || value.app !== 'vespera') return { plan: null, errors: [NOT_A_VESPERA_BACKUP] };
  const { records, messages } = validateRecords(value.customers ?? [], now);
  const warnings = [...messages];
  const dictionary = dictionaryOf(value.dictionary, warnings);
  const settings = isObject(value.settings) ? value.settings : {};
  const preferences = preferencesOf(settings, warnings);
  const tone = TONES.includes(settings.tone as Tone) ? (settings.tone as Tone) : null;
  return { plan: { customers: records, dictionary, preferences, tone, warnings }, errors: [] };
}

/** The confirmation's summary: 顧客 n件・辞書 m項目・設定 あり/なし・文体 あり/なし. */
export function planSummary(plan: BackupPlan): string {
  const entries = plan.dictionary ? Object.keys(plan.dictionary).length : 0;
  return `顧客 ${plan.customers.length}件・辞書 ${entries}項目・設定 ${plan.preferences ? 'あり' : 'なし'}・文体 ${plan.tone ? 'あり' : 'なし'}`;
}
