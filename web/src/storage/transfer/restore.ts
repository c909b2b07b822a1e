// Restoring a backup: clients and dictionary entries are added or overwritten, settings and tone
// replaced; nothing is ever deleted.
import type { Tone } from '../../engine';
import type { CustomerRecord } from '../customerRecord';
import { clampZoom, type Preferences } from '../preferencesStore';
import type { BackupPlan } from './backupFile';

export interface RestoreTarget {
  /** Loads the register and the dictionary; rejects with the reason when either is not ready. */
  prepare(): Promise<void>;
  saveCustomer(record: CustomerRecord): Promise<boolean>;
  saveText(id: string, paragraphs: string[]): Promise<boolean>;
  applyPreferences(preferences: Partial<Preferences>): void;
  setTone(tone: Tone): void;
  /** The register's and the dictionary's current errors, read right after a failed save. */
  errors(): string[];
}

export interface RestoreOutcome {
  customers: number;
  failedCustomers: number;
  texts: number;
  failedTexts: number;
  /** Why saves failed, each reason once. */
  reasons: string[];
}

export async function applyBackup(plan: BackupPlan, target: RestoreTarget): Promise<RestoreOutcome> {
  // Both collections must be readable before anything is written, or a restore could stop halfway.
  await target.prepare();
  const outcome: RestoreOutcome = { customers: 0, failedCustomers: 0, texts: 0, failedTexts: 0, reasons: [] };
  // Taken at each failure: a later successful save clears the store's error.
  const remember = () => {
    for (const reason of target.errors()) if (!outcome.reasons.includes(reason)) outcome.reasons.push(reason);
  };
  for (const record of plan.customers) {
    if (await target.saveCustomer(record)) outcome.customers++;
    else {
      outcome.failedCustomers++;
      remember();
    }
  }
  for (const [id, paragraphs] of Object.entries(plan.dictionary ?? {})) {
    if (await target.saveText(id, paragraphs)) outcome.texts++;
    else {
      outcome.failedTexts++;
      remember();
    }
  }
  if (plan.preferences) {
    const preferences = { ...plan.preferences };
    if (typeof preferences.appZoom === 'number') preferences.appZoom = clampZoom(preferences.appZoom);
    target.applyPreferences(preferences);
  }
  if (plan.tone) target.setTone(plan.tone);
  return outcome;
}

export const RESTORE_WARNINGS_LOG = '[バックアップ復元] 読み飛ばした項目:';

/** The result line of a restore; `failed` is true when some part could not be stored. */
export function restoreResult(outcome: RestoreOutcome, warnings: string[]): { text: string; failed: boolean } {
  const failed = outcome.failedCustomers > 0 || outcome.failedTexts > 0;
  let text = failed
    ? `復元は一部失敗しました（顧客 ${outcome.customers}件を復元、保存できなかったもの: 顧客 ${outcome.failedCustomers}件・辞書 ${outcome.failedTexts}項目）`
    : `復元が完了しました（顧客 ${outcome.customers}件ほか）`;
  if (failed && outcome.reasons.length > 0) text += `\n原因: ${outcome.reasons.join(' / ')}`;
  if (warnings.length > 0) {
    text += `\n読み飛ばし: ${warnings.slice(0, 3).join(' ／ ')}`;
    if (warnings.length > 3) text += ` ほか${warnings.length - 3}件`;
  }
  return { text, failed };
}
