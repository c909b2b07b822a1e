import { describe, expect, it } from 'vitest';
import { csvQuote, csvText, guardCell, parseCsv, unguardCell } from '../../src/storage/transfer/csv';
import { CSV_HEADER, headerField, parseRegisterCsv, registerCsv } from '../../src/storage/transfer/registerCsv';
import { record } from '../storage/records';

describe('CSV cells', () => {
  it.each([
    ['plain', 'plain'],
    ['a,b', '"a,b"'],
    ['彼は"先生"と', '"彼は""先生""と"'],
    ['一行目\r\n二行目', '"一行目\r\n二行目"'],
    ['改行\nだけ', '"改行\nだけ"'],
    ['', ''],
  ])('quotes %j as %j', (value, quoted) => {
    expect(csvQuote(value)).toBe(quoted);
  });

  // Every value comes back exactly: a value that already starts with an apostrophe is guarded too.
  it.each([
    ['=SUM(A1:A9)', "'=SUM(A1:A9)"],
    ['+81-90', "'+81-90"],
    ['-5kg', "'-5kg"],
    ['@user', "'@user"],
    ['\tタブ', "'\tタブ"],
    ['\r改行', "'\r改行"],
    ["'=already", "''=already"],
    ["'quoted", "'quoted"],
    ['普通のメモ', '普通のメモ'],
    ['1+1=2', '1+1=2'],
  ])('guards %j for spreadsheets and reads it back', (value, guarded) => {
    expect(guardCell(value)).toBe(guarded);
    expect(unguardCell(guarded)).toBe(value);
  });

  it('reads what spreadsheets write: BOM, CR LF, quoted commas, quotes and line breaks', () => {
    const text = '\uFEFF氏名,メモ\r\n"山田, 花子","彼は""先生""\r\n二行目"\r\n\r\n , \r\n鈴木,末尾"引用"途中\n佐藤,"閉じていない';
    expect(parseCsv(text)).toEqual([
      ['氏名', 'メモ'],
      ['山田, 花子', '彼は"先生"\r\n二行目'],
      ['鈴木', '末尾引用途中'],
      ['佐藤', '閉じていない'],
    ]);
  });

  it('ends the last row without a line break and keeps an empty last cell', () => {
    expect(parseCsv('a,b\nc,')).toEqual([
      ['a', 'b'],
      ['c', ''],
    ]);
    expect(parseCsv('a,b\r\n')).toEqual([['a', 'b']]);
  });

  it('writes rows with CR LF between them and nothing after the last', () => {
    expect(csvText([['a', 'b,c'], ['=1', 'd']])).toBe('a,"b,c"\r\n\'=1,d');
  });
});

describe('register CSV export', () => {
  it('writes the ten columns in the register order, joined lists and the registration instant', () => {
    const text = registerCsv([
      record('r1', {
        name: '山田 花子',
        birthtime: undefined,
        gender: 'male',
        nikkan: '甲',
        kakuryoku: ['従財格', '従児格'],
        kanteiDates: ['2024-05-01', '2024-06-01'],
        memo: '電話, 夜のみ\n=要確認',
        createdAt: Date.UTC(2024, 4, 1, 9, 30, 0, 123),
      }),
      record('r2', { memo: undefined, kanteiDates: undefined }),
    ]);
    const lines = text.split('\r\n');
    expect(lines[0]).toBe(CSV_HEADER.join(','));
    expect(lines[0]).toBe('id,氏名,生年月日,出生時刻,性別,日干,格局,鑑定日,メモ,登録日時');
    expect(parseCsv(text).slice(1)).toEqual([
      ['r1', '山田 花子', '1990-06-15', '', '男性', '甲', '従財格・従児格', '2024-05-01・2024-06-01', '電話, 夜のみ\n=要確認', '2024-05-01T09:30:00.123Z'],
      ['r2', '顧客r2', '1990-06-15', '12:00', '女性', '辛', '', '', '', '2023-11-14T22:13:20.000Z'],
    ]);
    expect(text.endsWith('\r\n')).toBe(false);
  });
});

describe('register CSV import', () => {
  const header = 'id,氏名,生年月日,出生時刻,性別\r\n';
  const row = (cells: string) => parseRegisterCsv(header + cells, 1_000);

  it.each([
    ['1990/6/5', '1990-06-05'],
    ['1990年6月5日', '1990-06-05'],
    ['1990-06-05', '1990-06-05'],
    [' 2024-02-29 ', '2024-02-29'],
  ])('reads the birth date %j as %s', (cell, date) => {
    expect(row(`a,山田,${cell},,女`).records[0].birthday).toBe(date);
  });

  // A day that does not exist would become a client that cannot be opened.
  it.each(['1990-13-01', '90-6-5', '2023-02-29', '1990-04-31', '平成2年', ''])('skips the row with birth date %j', (cell) => {
    expect(row(`a,山田,${cell},,女`)).toEqual({
      records: [],
      messages: ['2行目: 生年月日または性別が不正のため読み飛ばしました（山田）'],
    });
  });

  it.each([
    ['9:05', '09:05'],
    ['09時05分', '09:05'],
    ['9時5', '09:05'],
    ['23:59', '23:59'],
    ['', undefined],
  ])('reads the birth time %j as %s', (cell, time) => {
    expect(row(`a,山田,1990-06-05,${cell},女`).records[0].birthtime).toBe(time);
  });

  it.each(['24:00', '25:00', '12:60', '不明', '正午'])('skips the row with birth time %j and says so', (cell) => {
    expect(row(`a,,1990-06-05,${cell},女`)).toEqual({
      records: [],
      messages: ['2行目: 出生時刻が不正のため読み飛ばしました（無名）'],
    });
  });

  it.each([
    ['F', 'female'],
    ['女性', 'female'],
    ['male', 'male'],
    [' M ', 'male'],
    ['男', 'male'],
  ])('reads the gender %j', (cell, gender) => {
    expect(row(`a,山田,1990-06-05,,${cell}`).records[0].gender).toBe(gender);
  });

  it('skips a gender it does not know, numbering rows after dropping blank ones', () => {
    expect(parseRegisterCsv(`${header}a,山田,1990-06-05,,女\r\n,,,,\r\nb,佐藤,1990-06-05,,女の子`).messages).toEqual([
      '3行目: 生年月日または性別が不正のため読み飛ばしました（佐藤）',
    ]);
  });

  it.each([
    ['Name', 'name'],
    [' KanteiDates ', 'kanteiDates'],
    ['CreatedAt', 'createdAt'],
    ['名前', 'name'],
    ['格・局', 'kakuryoku'],
    ['時刻', 'birthtime'],
    ['登録日', 'createdAt'],
    ['constructor', undefined],
    ['住所', undefined],
  ])('recognises the header %j', (headerText, field) => {
    expect(headerField(headerText)).toBe(field);
  });

  it('reads an English header, splits lists at every separator and keeps the memo untrimmed', () => {
    const { records, messages } = parseRegisterCsv(
      'Name,Birthday,Gender,KanteiDates,Kakuryoku,Memo,Extra,CreatedAt\n' +
        ' 田中 ,1985/1/2,F,2024-01-01、2024-02-01;2024-03-01|,従財格・ 従児格 ,"  先頭と末尾  ",無視,2024-05-01T00:00:00.000Z',
      5,
    );
    expect(messages).toEqual([]);
    expect(records).toHaveLength(1);
    const [r] = records;
    expect(r).toMatchObject({
      name: '田中',
      birthday: '1985-01-02',
      gender: 'female',
      kanteiDates: ['2024-01-01', '2024-02-01', '2024-03-01'],
      kakuryoku: ['従財格', '従児格'],
      memo: '  先頭と末尾  ',
      createdAt: Date.UTC(2024, 4, 1),
      nikkan: '',
    });
    expect(r.id).not.toBe('');
    expect(r.birthtime).toBeUndefined();
  });

  it('names an unnamed client and takes now for a registration date that is not a date', () => {
    const { records } = parseRegisterCsv('氏名,生年月日,性別,登録日時\n,1990-06-05,女,そのうち', 42);
    expect(records[0]).toMatchObject({ name: '（無名）', createdAt: 42 });
  });

  it.each([
    ['氏名,生年月日\n', 'データ行がありません（ヘッダ行＋1行以上が必要です）'],
    ['', 'データ行がありません（ヘッダ行＋1行以上が必要です）'],
    ['氏名,性別\n山田,女', 'ヘッダに「氏名」「生年月日」列が見つかりません'],
  ])('refuses %j', (text, message) => {
    expect(parseRegisterCsv(text)).toEqual({ records: [], messages: [message] });
  });

  it('reads back exactly what it wrote, formula-like memos included', () => {
    const written = [
      record('r1', { memo: "=HYPERLINK(\"http://x\")\r\n'+保留", kakuryoku: ['従財格'], nikkan: '甲', birthtime: '09:05' }),
      record('r2', { name: '-山田', memo: "'先頭の引用符", birthtime: undefined, gender: 'male' }),
    ];
    const { records, messages } = parseRegisterCsv(registerCsv(written));
    expect(messages).toEqual([]);
    expect(records).toEqual(written);
  });
});
