import { describe, expect, it } from 'vitest';
import { initialPreferences, type Preferences } from '../../src/storage/preferencesStore';
import { fullBackupText, parseBackupFile, planSummary, registerBackupText } from '../../src/storage/transfer/backupFile';
import { validateRecords } from '../../src/storage/transfer/validateRecords';
import { record } from '../storage/records';

const full = (extra: Record<string, unknown>) => JSON.stringify({ app: 'vespera', kind: 'full-backup', version: 1, ...extra });

describe('records from a backup', () => {
  it('keeps well-formed clients with their texts and drops tags and empty texts', () => {
    const { records, messages } = validateRecords(
      [
        {
          id: 'a',
          name: '山田',
          birthday: '1990-06-15',
          birthtime: '9:05',
          gender: 'female',
          createdAt: 5,
          nikkan: '辛',
          kakuryoku: ['従財格', 3],
          kanteiDates: 'x',
          memo: 'メモ',
          cachedTags: { 'takao-standard': { nikkan: '甲', kakuryoku: [] } },
          interpretationOverrides: { honshitsu: '書き換え', tekishoku: '', 'fortune:keyPersons': 7 },
        },
        { id: '', name: '', birthday: '2000-01-01', gender: 'male', createdAt: 'yesterday', interpretationOverrides: { a: '' } },
      ],
      99,
    );
    expect(messages).toEqual([]);
    expect(records[0]).toEqual({
      id: 'a',
      name: '山田',
      birthday: '1990-06-15',
      birthtime: '09:05',
      gender: 'female',
      createdAt: 5,
      nikkan: '辛',
      kakuryoku: ['従財格'],
      kanteiDates: [],
      memo: 'メモ',
      interpretationOverrides: { honshitsu: '書き換え' },
    });
    expect(records[1]).toMatchObject({ name: '', createdAt: 99, nikkan: '', kakuryoku: [], memo: '' });
    expect(records[1].id).not.toBe('');
    expect(records[1]).not.toHaveProperty('interpretationOverrides');
  });

  it.each([
    [{ name: '山田', birthday: '1990-06-15' }, '1件目: 必須項目が欠けているため読み飛ばしました'],
    [{ name: 3, birthday: '1990-06-15', gender: 'male' }, '1件目: 必須項目が欠けているため読み飛ばしました'],
    [{ name: '山田', birthday: '2023-02-29', gender: 'male' }, '1件目: 生年月日が不正のため読み飛ばしました（山田）'],
    [{ name: '山田', birthday: '1990/06/15', gender: 'male' }, '1件目: 生年月日が不正のため読み飛ばしました（山田）'],
    [{ name: '', birthday: 'いつか', gender: 'male' }, '1件目: 生年月日が不正のため読み飛ばしました（無名）'],
    [{ name: '山田', birthday: '1990-06-15', birthtime: '25:00', gender: 'male' }, '1件目: 出生時刻が不正のため読み飛ばしました（山田）'],
    [{ name: '山田', birthday: '1990-06-15', birthtime: '朝', gender: 'male' }, '1件目: 出生時刻が不正のため読み飛ばしました（山田）'],
  ])('skips %j with a message', (element, message) => {
    expect(validateRecords([element])).toEqual({ records: [], messages: [message] });
  });

  it('refuses a list that is not an array, and stops at an element that is not an object', () => {
    expect(validateRecords({ 0: {} })).toEqual({ records: [], messages: ['顧客データが配列ではありません'] });
    expect(() => validateRecords([record('a'), null])).toThrow('2件目が顧客データの形式ではありません');
    expect(() => validateRecords(['山田'])).toThrow('1件目が顧客データの形式ではありません');
  });
});

describe('reading a backup file', () => {
  it.each([
    ['{"kind":', 'JSONの解析に失敗しました'],
    ['[]', 'バックアップファイルの形式が不正です'],
    ['null', 'バックアップファイルの形式が不正です'],
    ['{"kind":"full-backup","app":"other"}', 'VESPERAのバックアップファイルではありません'],
    ['{"app":"vespera"}', 'VESPERAのバックアップファイルではありません'],
  ])('refuses %j', (text, error) => {
    expect(parseBackupFile(text)).toEqual({ plan: null, errors: [error] });
  });

  it('reads its own full backup back whole, with a byte-order mark in front', () => {
    const preferences: Preferences = { ...initialPreferences(), appTheme: 'light', appZoom: 1.3, labelOverrides: { nikkan: '日主' } };
    const customers = [record('a', { interpretationOverrides: { honshitsu: '本人専用' } })];
    const text = '\uFEFF' + fullBackupText(customers, { 'center:龍高星': ['一', '二'] }, preferences, 'gentle');
    const { plan, errors } = parseBackupFile(text);
    expect(errors).toEqual([]);
    expect(plan).toEqual({
      customers,
      dictionary: { 'center:龍高星': ['一', '二'] },
      preferences,
      tone: 'gentle',
      warnings: [],
    });
    expect(planSummary(plan!)).toBe('顧客 1件・辞書 1項目・設定 あり・文体 あり');
  });

  it('restores the clients of a register backup only', () => {
    const { plan } = parseBackupFile(registerBackupText([record('a')]));
    expect(plan).toMatchObject({ dictionary: null, preferences: null, tone: null });
    expect(planSummary(plan!)).toBe('顧客 1件・辞書 0項目・設定 なし・文体 なし');
  });

  it('takes what is valid and warns about the rest, customers first, then dictionary, then settings in key order', () => {
    const { plan } = parseBackupFile(
      full({
        customers: [{ name: '山田' }],
        dictionary: { ok: ['文'], empty: [], mixed: ['文', 1] },
        settings: {
          tone: 'loud',
          fortune: {
            customSections: [
              { id: 's', target: 'kantei', title: 'T', content: 'C', isEnabled: true, extra: 1 },
              { id: 't', target: 'elsewhere', title: 'T', content: 'C', isEnabled: true },
            ],
            appZoom: 'big',
            outputSettings: { basicPersonality: false, innerEssence: 'no' },
            customTexts: { basicPersonality: '一行目\n\n二行目', innerEssence: '   ', keyPersons: ['段落'] },
            pdfTheme: 'gold',
            printPages: [],
            unknownKey: 1,
          },
        },
      }),
    );
    expect(plan).toEqual({
      customers: [],
      dictionary: { ok: ['文'] },
      preferences: {
        outputSettings: { basicPersonality: false },
        customTexts: { basicPersonality: ['一行目', '二行目'], keyPersons: ['段落'] },
        customSections: [{ id: 's', target: 'kantei', title: 'T', content: 'C', isEnabled: true }],
      },
      tone: null,
      warnings: [
        '1件目: 必須項目が欠けているため読み飛ばしました',
        '辞書「empty」は形式が不正のため読み飛ばしました',
        '辞書「mixed」は形式が不正のため読み飛ばしました',
        '設定「outputSettings」の不正な1件を読み飛ばしました',
        '設定「customTexts」の不正な1件を読み飛ばしました',
        '設定「pdfTheme」は形式が不正のため現在の値を維持します',
        '設定「appZoom」は形式が不正のため現在の値を維持します',
        '設定「printPages」は形式が不正のため現在の値を維持します',
        '設定「customSections」の不正な1件を読み飛ばしました',
      ],
    });
  });

  it('has no settings when no preference passes, and no customers when none are given', () => {
    const { plan } = parseBackupFile(full({ settings: { fortune: { appTheme: 'sepia' }, tone: 'assertive' } }));
    expect(plan).toMatchObject({ customers: [], dictionary: null, preferences: null, tone: 'assertive' });
  });

  it('throws for a customer that is not an object, so nothing of the file is restored', () => {
    expect(() => parseBackupFile(full({ customers: [record('a'), 'b'] }))).toThrow('2件目が顧客データの形式ではありません');
  });
});
