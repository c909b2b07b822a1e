import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { resetBackendChoice } from '../../src/storage/backend';
import type { CustomerRecord } from '../../src/storage/customerRecord';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { resetTagMigration } from '../../src/storage/migrateSchoolTags';
import { useRegisterStore } from '../../src/storage/registerStore';
import { fullBackupText, registerBackupText } from '../../src/storage/transfer/backupFile';
import { registerCsv } from '../../src/storage/transfer/registerCsv';
import {
  confirmationText,
  mergeCsvRecord,
  nothingToImport,
  planImport,
  readImportFile,
  runImport,
  type ImportTarget,
} from '../../src/storage/transfer/registerImport';
import { registerImportTarget } from '../../src/storage/transfer/storeActions';
import { initialPreferences } from '../../src/storage/preferencesStore';
import { record } from '../storage/records';

const TAGS = { 'takao-standard': { nikkan: '辛', kakuryoku: ['従財格'] }, shugakuin: { nikkan: '辛', kakuryoku: [] } };

describe('reading the chosen file', () => {
  it.each([
    ['名簿.json', '{"kind":', 'JSONの解析に失敗しました'],
    ['名簿.JSON', '[1,2]', 'VESPERAの名簿バックアップ（JSON）ではありません'],
    ['a.csv', ' {"kind":"meibo-backup","records":{}}', 'VESPERAの名簿バックアップ（JSON）ではありません'],
    ['full.json', fullBackupText([record('a')], {}, initialPreferences(), 'standard'), 'VESPERAの名簿バックアップ（JSON）ではありません'],
    ['a.csv', '氏名,性別\n山田,女', 'ヘッダに「氏名」「生年月日」列が見つかりません'],
  ])('%s %j has nothing to import', (name, text, message) => {
    const read = readImportFile(name, text);
    expect(read.records).toEqual([]);
    expect(nothingToImport(read.messages)).toBe(`取り込めるデータがありませんでした。\n${message}`);
  });

  it('reads a register backup as JSON by its content and a CSV by anything else', () => {
    expect(readImportFile('backup.txt', registerBackupText([record('a')]))).toMatchObject({ fromCsv: false, records: [{ id: 'a' }] });
    expect(readImportFile('名簿', '氏名,生年月日,性別\n山田,1990-1-2,女')).toMatchObject({ fromCsv: true, records: [{ name: '山田' }] });
  });
});

describe('the confirmation', () => {
  it('counts new clients, overwrites and skipped rows; two rows with one new id are both new', () => {
    const read = readImportFile(
      'a.csv',
      'id,氏名,生年月日,性別\nold,山田,1990-1-2,女\nnew,佐藤,1990-1-2,女\nnew,佐藤2,1990-1-2,女\nx,鈴木,1990-2-30,女',
    );
    expect(confirmationText(planImport(read, ['old', 'other']))).toBe(
      '3件を取り込みます（新規2・既存の上書き1・不正のため読み飛ばし1行）。 同じIDの顧客は上書きされます。実行しますか？',
    );
    expect(confirmationText(planImport(readImportFile('b.json', registerBackupText([record('a')])), []))).toBe(
      '1件を取り込みます（新規1・既存の上書き0）。 同じIDの顧客は上書きされます。実行しますか？',
    );
  });
});

describe('merging a CSV row over a registered client', () => {
  const stored = record('a', { cachedTags: TAGS, nikkan: '辛', kakuryoku: ['従財格'], interpretationOverrides: { honshitsu: '本人専用' } });

  it.each<[string, Partial<CustomerRecord>, boolean]>([
    ['same birth data', {}, true],
    ['another birthday', { birthday: '1991-06-15' }, false],
    ['no birth time now', { birthtime: undefined }, false],
    ['another gender', { gender: 'male' }, false],
  ])('keeps the client texts; keeps the tags only with the %s', (_, change, keepsTags) => {
    const row = { ...record('a', { memo: 'Excelで編集', nikkan: '？', kakuryoku: [] }), ...change };
    const merged = mergeCsvRecord(stored, row);
    expect(merged.interpretationOverrides).toEqual({ honshitsu: '本人専用' });
    expect(merged.memo).toBe('Excelで編集');
    if (keepsTags) expect(merged).toMatchObject({ cachedTags: TAGS, nikkan: '辛', kakuryoku: ['従財格'] });
    else {
      expect(merged.cachedTags).toBeUndefined();
      expect(merged.nikkan).toBe('？');
    }
  });
});

describe('running the import', () => {
  it('counts the saves that failed and says why, even when a later save succeeded', async () => {
    const saved: string[] = [];
    // Like the register: a failed save sets the error, the next successful one clears it.
    let lastError: string | null = null;
    const target: ImportTarget = {
      find: () => undefined,
      async save(r) {
        lastError = r.id === 'b' ? '保存に失敗しました' : null;
        if (lastError) return false;
        saved.push(r.id);
        return true;
      },
      error: () => lastError,
    };
    const pending = planImport({ records: [record('a'), record('b'), record('c')], messages: [], fromCsv: false }, ['c']);
    expect(await runImport(pending, target)).toEqual({
      inserted: 1,
      updated: 1,
      failed: 1,
      notice: '2件を取り込みました（新規1・上書き1）\n1件は保存できませんでした（保存に失敗しました）',
    });
    expect(saved).toEqual(['a', 'c']);
  });
});

describe('export, edit in a spreadsheet, import with overwrite', () => {
  beforeEach(() => {
    resetBackendChoice();
    resetTagMigration();
    globalThis.indexedDB = new IDBFactory();
    useRegisterStore.setState({ records: [], status: 'idle', error: null, migrating: null });
  });

  it('overwrites every client, and their texts and tags survive', async () => {
    const register = useRegisterStore.getState();
    await register.load();
    await register.save(record('a', { interpretationOverrides: { honshitsu: '本人専用の本質' }, memo: '=1+1' }));
    await register.save(record('b', { interpretationOverrides: { 'fortune:keyPersons': '専用' } }));
    const before = structuredClone(useRegisterStore.getState().records);
    const put = vi.spyOn(fallbackBackend, 'putCustomer');

    // The spreadsheet changed one memo and nothing else.
    const csv = registerCsv(before).replace("'=1+1", "'=1+1（確認済み）");
    const read = readImportFile('名簿.csv', '\uFEFF' + csv);
    const pending = planImport(read, before.map((r) => r.id));
    expect(confirmationText(pending)).toMatch(/^2件を取り込みます（新規0・既存の上書き2）/);
    const outcome = await runImport(pending, registerImportTarget);

    expect(outcome.notice).toBe('2件を取り込みました（新規0・上書き2）');
    expect(put).toHaveBeenCalledTimes(2);
    const after = await fallbackBackend.getAllCustomers();
    const byId = Object.fromEntries(after.map((r) => [r.id, r]));
    expect(byId.a).toEqual({ ...before.find((r) => r.id === 'a'), memo: '=1+1（確認済み）' });
    expect(byId.b).toEqual(before.find((r) => r.id === 'b'));
  });
});
