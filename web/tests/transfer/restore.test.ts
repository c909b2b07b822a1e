import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useChartStore } from '../../src/storage/chartStore';
import { useDictionaryStore } from '../../src/storage/dictionaryStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { parseBackupFile, type BackupPlan } from '../../src/storage/transfer/backupFile';
import { applyBackup, restoreResult } from '../../src/storage/transfer/restore';
import { exportFullBackup, storeRestoreTarget } from '../../src/storage/transfer/storeActions';
import { record } from '../storage/records';
import { freshBrowserRegister } from '../storage/freshRegister';

/** Files offered as downloads (the path outside the desktop program), read back as text. */
function downloads() {
  const blobs: Blob[] = [];
  Object.assign(URL, { createObjectURL: (b: Blob) => (blobs.push(b), 'blob:x'), revokeObjectURL: () => undefined });
  const read = (blob: Blob) =>
    new Promise<string>((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result as string);
      reader.readAsText(blob);
    });
  return { count: () => blobs.length, text: (i = 0) => read(blobs[i]) };
}

beforeEach(() => {
  freshBrowserRegister();
  useDictionaryStore.setState({ overrides: {}, status: 'idle', error: null, storedIn: null });
  usePreferencesStore.setState(initialPreferences());
  useChartStore.getState().setTone('standard');
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const plan = (extra: Partial<BackupPlan>): BackupPlan => ({ customers: [], dictionary: null, preferences: null, tone: null, warnings: [], ...extra });

describe('the full backup', () => {
  it('waits for the register it has not read yet, and carries everything the reader keeps', async () => {
    await fallbackBackend.putCustomer(record('a', { interpretationOverrides: { honshitsu: '専用' } }));
    await fallbackBackend.putCustomer(record('b'));
    await fallbackBackend.putText('center:龍高星', ['辞書']);
    usePreferencesStore.getState().setLabelOverride('nikkan', '日主');
    useChartStore.getState().setTone('assertive');
    const files = downloads();

    expect(await exportFullBackup()).toBe('バックアップを保存しました（顧客 2件・辞書 1項目・設定一式）');
    const { plan: restored } = parseBackupFile(await files.text());
    expect(restored?.customers.map((c) => c.id).sort()).toEqual(['a', 'b']);
    expect(restored?.customers.find((c) => c.id === 'a')?.interpretationOverrides).toEqual({ honshitsu: '専用' });
    expect(restored).toMatchObject({ dictionary: { 'center:龍高星': ['辞書'] }, tone: 'assertive', preferences: { labelOverrides: { nikkan: '日主' } } });
  });

  it('writes no file, and says why, when the register cannot be read', async () => {
    vi.spyOn(fallbackBackend, 'getAllCustomers').mockRejectedValue(new Error('読み込みに失敗しました'));
    const files = downloads();
    await expect(exportFullBackup()).rejects.toThrow('顧客名簿を読み込めていません（読み込みに失敗しました）');
    expect(files.count()).toBe(0);
  });
});

describe('restoring', () => {
  it('adds and overwrites clients and entries, replaces the given settings and never deletes', async () => {
    await fallbackBackend.putCustomer(record('kept', { name: 'ファイルにない顧客' }));
    await fallbackBackend.putCustomer(record('a', { name: '古い名前', interpretationOverrides: { honshitsu: '古い' } }));
    await fallbackBackend.putText('center:貫索星', ['ファイルにない項目']);
    await fallbackBackend.putText('center:龍高星', ['古い項目']);
    usePreferencesStore.getState().setPdfTheme('romantic-pink');

    const outcome = await applyBackup(
      plan({
        customers: [record('a', { name: '新しい名前', interpretationOverrides: { tekishoku: '新しい' } }), record('new')],
        dictionary: { 'center:龍高星': ['新しい項目'] },
        preferences: { appZoom: 3, appTheme: 'light' },
        tone: 'gentle',
      }),
      storeRestoreTarget,
    );

    expect(outcome).toEqual({ customers: 2, failedCustomers: 0, texts: 1, failedTexts: 0, reasons: [] });
    const customers = Object.fromEntries((await fallbackBackend.getAllCustomers()).map((c) => [c.id, c]));
    expect(Object.keys(customers).sort()).toEqual(['a', 'kept', 'new']);
    expect(customers.a).toMatchObject({ name: '新しい名前', interpretationOverrides: { tekishoku: '新しい' } });
    expect(await fallbackBackend.getAllTexts()).toEqual({ 'center:貫索星': ['ファイルにない項目'], 'center:龍高星': ['新しい項目'] });
    expect(usePreferencesStore.getState()).toMatchObject({ appZoom: 1.6, appTheme: 'light', pdfTheme: 'romantic-pink' });
    expect(useChartStore.getState().tone).toBe('gentle');
    expect(useChartStore.getState().textOverrides).toMatchObject({ 'center:龍高星': ['新しい項目'] });
  });

  it('counts the clients and entries that could not be saved and says so in red', async () => {
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('保存に失敗しました'));
    const outcome = await applyBackup(plan({ customers: [record('a'), record('b')], dictionary: { x: ['文'] } }), storeRestoreTarget);
    expect(outcome).toMatchObject({ customers: 1, failedCustomers: 1, texts: 1, failedTexts: 0 });
    expect(restoreResult(outcome, [])).toEqual({
      failed: true,
      text: '復元は一部失敗しました（顧客 1件を復元、保存できなかったもの: 顧客 1件・辞書 0項目）\n原因: 保存に失敗しました',
    });
  });

  it('writes nothing at all when the dictionary cannot be read', async () => {
    vi.spyOn(fallbackBackend, 'getAllTexts').mockRejectedValue(new Error('辞書の読み込みに失敗しました'));
    const put = vi.spyOn(fallbackBackend, 'putCustomer');
    await expect(applyBackup(plan({ customers: [record('a')], tone: 'gentle' }), storeRestoreTarget)).rejects.toThrow(
      '用語辞書を読み込めていません（辞書の読み込みに失敗しました）',
    );
    expect(put).not.toHaveBeenCalled();
    expect(useChartStore.getState().tone).toBe('standard');
  });

  it.each([
    [[], '復元が完了しました（顧客 3件ほか）'],
    [['一', '二'], '復元が完了しました（顧客 3件ほか）\n読み飛ばし: 一 ／ 二'],
    [['一', '二', '三', '四', '五'], '復元が完了しました（顧客 3件ほか）\n読み飛ばし: 一 ／ 二 ／ 三 ほか2件'],
  ])('words the success line with warnings %j', (warnings, text) => {
    expect(restoreResult({ customers: 3, failedCustomers: 0, texts: 0, failedTexts: 0, reasons: [] }, warnings)).toEqual({ failed: false, text });
  });
});
