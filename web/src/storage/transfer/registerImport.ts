// The register's import: a CSV or a register backup, read, confirmed, then saved one record after
// another through the register, so the file's order is the order of the saves.
import type { CustomerRecord } from '../customerRecord';
import { JSON_PARSE_FAILED, withoutBom } from './backupFile';
import { parseRegisterCsv, type ParsedRecords } from './registerCsv';
import { validateRecords } from './validateRecords';

export const NOT_A_REGISTER_BACKUP = 'VESPERAの名簿バックアップ（JSON）ではありません';
export const IMPORT_FAILED = '取り込みに失敗しました: ';

export interface ReadImport extends ParsedRecords {
  /** A CSV has no columns for client texts and tags; an overwrite keeps the stored ones. */
  fromCsv: boolean;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** Reads a chosen file as CSV or register backup. Throws only for a backup element that is not an object. */
export function readImportFile(fileName: string, text: string, now: number = Date.now()): ReadImport {
  if (!/\.json$/iu.test(fileName) && !text.trimStart().startsWith('{')) {
    return { ...parseRegisterCsv(text, now), fromCsv: true };
  }
  let value: unknown;
  try {
    value = JSON.parse(withoutBom(text));
  } catch {
    return { records: [], messages: [JSON_PARSE_FAILED], fromCsv: false };
  }
  if (!isObject(value) || value.kind !== 'meibo-backup' || !Array.isArray(value.records)) {
    return { records: [], messages: [NOT_A_REGISTER_BACKUP], fromCsv: false };
  }
  return { ...validateRecords(value.records, now), fromCsv: false };
}

/** The notice for a file with nothing to import: the reason, one line per message. */
export const nothingToImport = (messages: string[]) => ['取り込めるデータがありませんでした。', ...messages].join('\n');

export interface PendingImport {
  records: CustomerRecord[];
  /** Whether each record replaces a registered client, as the confirmation counted it. */
  overwrites: boolean[];
  skipped: number;
  fromCsv: boolean;
}

export function planImport(read: ReadImport, registered: Iterable<string>): PendingImport {
  const ids = new Set(registered);
  return {
    records: read.records,
    overwrites: read.records.map((record) => ids.has(record.id)),
    skipped: read.messages.length,
    fromCsv: read.fromCsv,
  };
}

export function confirmationText(pending: PendingImport): string {
  const updates = pending.overwrites.filter(Boolean).length;
  const inserts = pending.records.length - updates;
  const skipped = pending.skipped > 0 ? `・不正のため読み飛ばし${pending.skipped}行` : '';
  return `${pending.records.length}件を取り込みます（新規${inserts}・既存の上書き${updates}${skipped}）。 同じIDの顧客は上書きされます。実行しますか？`;
}

const BIRTH_FIELDS = ['birthday', 'birthtime', 'gender'] as const;

/**
 * A CSV row over the client it replaces. The row carries no client texts and no tags: the stored
 * texts stay, and so do the tags with the day stem and patterns they give, unless the row changes
 * the birth data they were computed from (then the register computes them again).
 */
export function mergeCsvRecord(stored: CustomerRecord, row: CustomerRecord): CustomerRecord {
  const merged: CustomerRecord = { ...row };
  if (stored.interpretationOverrides) merged.interpretationOverrides = stored.interpretationOverrides;
  if (BIRTH_FIELDS.every((field) => stored[field] === row[field])) {
    merged.nikkan = stored.nikkan;
    merged.kakuryoku = stored.kakuryoku;
    if (stored.cachedTags) merged.cachedTags = stored.cachedTags;
  }
  return merged;
}

export interface ImportTarget {
  /** The client as the register holds it now. */
  find(id: string): CustomerRecord | undefined;
  /** True once stored. */
  save(record: CustomerRecord): Promise<boolean>;
  /** The register's last error, shown with the failures. */
  error(): string | null;
}

export interface ImportOutcome {
  inserted: number;
  updated: number;
  failed: number;
  notice: string;
}

/** Saves the records in file order; failures are counted and said, never hidden behind the successes. */
export async function runImport(pending: PendingImport, target: ImportTarget): Promise<ImportOutcome> {
  let inserted = 0;
  let updated = 0;
  let failed = 0;
  // Taken at each failure: a later successful save clears the register's error.
  const reasons = new Set<string>();
  for (const [i, record] of pending.records.entries()) {
    const stored = pending.fromCsv ? target.find(record.id) : undefined;
    const ok = await target.save(stored ? mergeCsvRecord(stored, record) : record);
    if (!ok) {
      failed++;
      reasons.add(target.error() ?? '原因不明のエラー');
    } else if (pending.overwrites[i]) updated++;
    else inserted++;
  }
  let notice = `${inserted + updated}件を取り込みました（新規${inserted}・上書き${updated}）`;
  if (failed > 0) notice += `\n${failed}件は保存できませんでした（${[...reasons].join(' / ')}）`;
  return { inserted, updated, failed, notice };
}
