// The file operations bound to the program's stores: what the register tab's buttons and the
// backup panel call.
import { dateStamp, saveCsvFile, saveTextFile } from '../../host/files';
import { getAllTexts } from '../backend';
import { useChartStore } from '../chartStore';
import { useDictionaryStore } from '../dictionaryStore';
import { applyPreferences, pickPreferences, usePreferencesStore } from '../preferencesStore';
import { useRegisterStore } from '../registerStore';
import { fullBackupText, registerBackupText } from './backupFile';
import { registerCsv } from './registerCsv';
import type { ImportTarget } from './registerImport';
import type { RestoreTarget } from './restore';

/** Loads the register and returns its clients; rejects unless the whole register has been read. */
export async function loadedRecords() {
  const register = useRegisterStore.getState();
  await register.load();
  const { status, records, error } = useRegisterStore.getState();
  if (status !== 'ready') throw new Error(`顧客名簿を読み込めていません${error ? `（${error}）` : ''}`);
  return records;
}

/** Writes the register as CSV; the notice when written, null when the reader cancelled. */
export async function exportRegisterCsv(): Promise<string | null> {
  const records = await loadedRecords();
  const written = await saveCsvFile(`名簿_${dateStamp()}.csv`, registerCsv(records));
  return written ? `CSVに${records.length}件を書き出しました（Excelでそのまま開けます）` : null;
}

export async function exportRegisterBackup(): Promise<string | null> {
  const records = await loadedRecords();
  const written = await saveTextFile(`名簿バックアップ_${dateStamp()}.json`, registerBackupText(records), 'JSONバックアップ', 'json');
  return written ? `バックアップ（JSON）に${records.length}件を書き出しました` : null;
}

/** The full backup's success line, or null when the reader cancelled. Never writes a file without the register. */
export async function exportFullBackup(): Promise<string | null> {
  const customers = await loadedRecords();
  const dictionary = await getAllTexts();
  const text = fullBackupText(customers, dictionary, pickPreferences(usePreferencesStore.getState()), useChartStore.getState().tone);
  const written = await saveTextFile(`VESPERA_バックアップ_${dateStamp()}.json`, text, 'VESPERAバックアップ', 'json');
  if (!written) return null;
  return `バックアップを保存しました（顧客 ${customers.length}件・辞書 ${Object.keys(dictionary).length}項目・設定一式）`;
}

export const registerImportTarget: ImportTarget = {
  find: (id) => useRegisterStore.getState().records.find((r) => r.id === id),
  save: (record) => useRegisterStore.getState().save(record),
  error: () => useRegisterStore.getState().error,
};

export const storeRestoreTarget: RestoreTarget = {
  async prepare() {
    await loadedRecords();
    await useDictionaryStore.getState().load();
    const { status, error } = useDictionaryStore.getState();
    if (status !== 'ready') throw new Error(`用語辞書を読み込めていません${error ? `（${error}）` : ''}`);
  },
  saveCustomer: (record) => useRegisterStore.getState().save(record),
  saveText: (id, paragraphs) => useDictionaryStore.getState().saveText(id, paragraphs),
  applyPreferences,
  setTone: (tone) => useChartStore.getState().setTone(tone),
  errors: () => [useRegisterStore.getState().error, useDictionaryStore.getState().error].filter((e): e is string => e !== null),
};
