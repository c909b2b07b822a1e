import { describe, expect, it } from 'vitest';
import { PREPARE_SLICE, prepareSearchKeys, searchRecords, type RegisterFilter } from '../../src/storage/searchRecords';
import { record } from './records';

const register = [
  record('yamada', { name: 'yamada', createdAt: 1, kanteiDates: ['2024-03-05'] }),
  record('wide', { name: 'ｙａｍａｍｏｔｏ', createdAt: 2, kanteiDates: ['2023-05-20'] }),
  record('memo', { name: '佐藤', memo: '2024年に転職の相談', createdAt: 3, kanteiDates: ['2022-11-15'] }),
  record('oct', { name: '鈴木', createdAt: 4, kanteiDates: ['2021-10-05', '2020-12-01'] }),
];
const ids = (query: string) => searchRecords(register, { query }).map((r) => r.id).sort();

describe('the register query', () => {
  it.each([
    ['ＹＡＭＡ', ['yamada']], // lower-cased and folded on the query side only
    ['yama', ['yamada']],
    ['  YAMADA ', ['yamada']],
    ['2024', ['memo', 'yamada']], // a reading in 2024, or 2024 in the memo
    ['2024/3', ['yamada']],
    ['2024年3月', ['yamada']],
    ['3/5', ['yamada']],
    ['2024-03-05', ['yamada']],
    ['5', ['oct', 'wide', 'yamada']], // May, or the 5th of any month
    ['05', ['oct', 'wide', 'yamada']],
    ['3月', ['yamada']], // with a sign: the month only
    ['5月', ['wide']], // not the 5th of March or of October
    ['10', ['oct']],
    ['0', ['memo']], // no reading date; only the memo's 2024 holds a 0
    ['／', []],
    ['転職', ['memo']],
    ['2020/12/1', ['oct']],
    ['2024/03', ['yamada']],
    ['03/05', ['yamada']],
    ['2024/3/05', ['yamada']],
    ['12/1', ['oct']],
    // The parts of one date together, never the year or month of one reading with the day of another.
    ['2021/12', []],
    ['10/1', []],
    ['2020/10/5', []],
    ['2024/5', []],
    ['0/5', []],
  ])('%s', (query, expected) => {
    expect(ids(query)).toEqual(expected);
  });
});

describe('the tag filters', () => {
  const tagged = [
    record('a', { createdAt: 1, nikkan: '甲', cachedTags: { shugakuin: { nikkan: '乙', kakuryoku: ['格'] } } }),
    record('b', { createdAt: 3, nikkan: '甲', kakuryoku: ['局'] }),
    record('c', { createdAt: 2, nikkan: '丙' }),
  ];
  it.each([
    [{ nikkan: '甲' }, ['b', 'a']],
    [{ nikkan: '甲', schoolId: 'shugakuin' }, ['b']],
    [{ nikkan: '乙', schoolId: 'shugakuin' }, ['a']],
    [{ onlyKakuryoku: true }, ['b']],
    [{ onlyKakuryoku: true, schoolId: 'shugakuin' }, ['b', 'a']],
    [{}, ['b', 'c', 'a']],
  ])('%o keeps the right records, newest first', (filter, expected) => {
    expect(searchRecords(tagged, { query: '', ...filter }).map((r) => r.id)).toEqual(expected);
  });

  it('orders each register given anew, equal times in the register’s order', () => {
    const first = [record('x', { createdAt: 5 }), record('y', { createdAt: 9 }), record('z', { createdAt: 5 })];
    expect(searchRecords(first, { query: '' }).map((r) => r.id)).toEqual(['y', 'x', 'z']);
    const changed = [...first.filter((r) => r.id !== 'y'), record('w', { createdAt: 7 }), record('v', { createdAt: 5 })];
    expect(searchRecords(changed, { query: '' }).map((r) => r.id)).toEqual(['w', 'x', 'z', 'v']);
  });

  it('leaves the given list as it was', () => {
    const before = tagged.map((r) => r.id);
    searchRecords(tagged, { query: '' });
    expect(tagged.map((r) => r.id)).toEqual(before);
  });
});

describe('search keys worked out ahead', () => {
  it.each([
    ['a new name', { name: '佐々木' }, '佐々木', '山田'],
    ['a new memo', { memo: '引っ越し' }, '引っ越し', '転職'],
    ['a new reading date', { kanteiDates: ['2019-07-08'] }, '2019/7/8', '2024/3/5'],
  ])('follow a client saved again with %s', (_, change, found, gone) => {
    const before = record('c', { name: '山田', memo: '転職', kanteiDates: ['2024-03-05'] });
    prepareSearchKeys([before]);
    const after = [{ ...before, ...change }];
    expect(searchRecords(after, { query: found }).map((r) => r.id)).toEqual(['c']);
    expect(searchRecords(after, { query: gone })).toEqual([]);
  });
});

describe('typing on from an earlier search', () => {
  const clients = [
    record('yamada', { name: '山田 花子', createdAt: 5, kanteiDates: ['2024-01-01'] }),
    record('yamamoto', { name: '山本', createdAt: 4, kanteiDates: ['2023-12-05'], nikkan: '甲' }),
    record('memo', { name: '佐藤', memo: '山田さんの紹介', createdAt: 3, kanteiDates: [] }),
    record('dec', { name: '田中', createdAt: 1, kanteiDates: ['2022-12-12'] }),
  ];
  // Each step searches the register as it is then; ids newest first.
  type Step = [string, readonly ReturnType<typeof record>[], Partial<RegisterFilter>, string[]];
  const renamed = clients.map((c) => (c.id === 'yamada' ? { ...c, name: '佐々木' } : c));
  const withOdd = [...clients, record('odd', { name: '鈴木', createdAt: 2, kanteiDates: ['2020-ab-01'] })]; // as an import may bring it
  const added = [...clients, record('late', { name: '山田 太郎', createdAt: 6, kanteiDates: [] })];
  it.each<[string, Step[]]>([
    ['narrowing, then widening again', [
      ['山', clients, {}, ['yamada', 'yamamoto', 'memo']],
      ['山田', clients, {}, ['yamada', 'memo']],
      ['山田 花', clients, {}, ['yamada']],
      ['山', clients, {}, ['yamada', 'yamamoto', 'memo']],
    ]],
    ['a date found only by the longer query', [
      ['1', clients, {}, ['yamada']],
      ['12', clients, {}, ['yamamoto', 'dec']],
    ]],
    ['an imported date found only by the longer query', [
      ['a', withOdd, {}, []],
      ['ab', withOdd, {}, ['odd']],
    ]],
    ['the day stem chosen between two keystrokes', [
      ['山', clients, { nikkan: '甲' }, ['yamamoto']],
      ['山', clients, {}, ['yamada', 'yamamoto', 'memo']],
      ['山本', clients, { nikkan: '辛' }, []],
    ]],
    ['a client renamed while typing', [
      ['山', clients, {}, ['yamada', 'yamamoto', 'memo']],
      ['山田', renamed, {}, ['memo']],
      ['佐々', renamed, {}, ['yamada']],
    ]],
    ['a client registered while typing', [
      ['山', clients, {}, ['yamada', 'yamamoto', 'memo']],
      ['山田', added, {}, ['late', 'yamada', 'memo']],
    ]],
  ])('%s', (_, steps) => {
    for (const [query, register, filter, expected] of steps)
      expect(searchRecords(register, { query, ...filter }).map((r) => r.id), query).toEqual(expected);
  });
});

describe('search keys worked out in slices', () => {
  const many = Array.from({ length: PREPARE_SLICE * 2 + 10 }, (_, i) =>
    record(`c${i}`, { name: i % 2 === 0 ? `山田${i}` : `佐藤${i}`, createdAt: i, kanteiDates: [] }),
  );
  const found = (list: typeof many, query: string) => searchRecords(list, { query }).map((r) => r.id);

  // The slices follow each other a task apart.
  const slicesDone = async () => {
    for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 10));
  };

  it('a search while the slices are still being worked out, and after, finds the same clients', async () => {
    prepareSearchKeys(many);
    const during = found(many, '山田1');
    await slicesDone();
    expect(found(many, '山田1')).toEqual(during);
    expect(during).toContain('c1000');
    expect(during).toHaveLength(many.filter((r) => r.name.startsWith('山田1')).length);
  });

  it('a register replaced before the slices are done is searched as it is now', async () => {
    prepareSearchKeys(many);
    const changed = many.map((r) => (r.id === 'c2008' ? { ...r, name: '鈴木' } : r));
    await slicesDone();
    expect(found(changed, '鈴木')).toEqual(['c2008']);
    expect(found(changed, '山田2008')).toEqual([]);
    expect(found(many, '山田2008')).toEqual(['c2008']);
  });
});

describe('names, memos and dates that could confuse the register-wide texts', () => {
  // Dates as an import may bring them: leading zeros kept or added, parts that are not digits,
  // too few or too many parts.
  const dated = [
    record('plain', { createdAt: 9, kanteiDates: ['2024-03-05', '2019-11-30'] }),
    record('zeros', { createdAt: 8, kanteiDates: ['2024-003-0005'] }),
    record('zero', { createdAt: 7, kanteiDates: ['2023-00-10'] }),
    record('text', { createdAt: 6, kanteiDates: ['2020-ab-01', 'x.y-3-5'] }),
    record('short', { createdAt: 5, kanteiDates: ['2024-03', '2024-03-05-01'] }),
    record('regex', { createdAt: 4, kanteiDates: ['2022-(1)-[5]'] }),
    record('none', { createdAt: 3, kanteiDates: [] }),
  ];
  // An end character in one name makes the whole register be searched client by client, the way
  // every query was answered before the texts were joined; both must find the same clients.
  const clientByClient = [...dated, record('end', { name: 'a\u0000b', createdAt: 1, kanteiDates: [] })];
  const queries = ['2024', '3', '03', '003', '5', '0005', '0', '00', '3/5', '2024/3', '2024/003/5', '3月', '30',
    'ab', 'x.y', '2020/ab', 'ab/1', '(1)', '[5]', '(1)/[5]', '2024/03/05/01', '1/2/3/4', '10', '2023/0', '11/30'];
  it.each(queries)('%s', (query) => {
    const fast = searchRecords(dated, { query }).map((r) => r.id);
    const slow = searchRecords(clientByClient, { query }).map((r) => r.id).filter((id) => id !== 'end');
    expect(fast).toEqual(slow);
  });

  it.each([
    ['a name with an end character', { name: 'x\u0000y' }, 'y', '2024/3/5'],
    ['a memo with a line break', { memo: '一行目\n二行目' }, '二行目', '2024/3/5'],
    ['a date with a line break', { kanteiDates: ['2024-03-05\n2019-11-30'] }, '一', '2019/11/30'],
  ])('%s finds only what it holds', (_, change, found, notFound) => {
    const clients = [record('odd', { createdAt: 2, name: '一', kanteiDates: ['2020-01-01'], ...change }), record('next', { createdAt: 1, name: 'y 2019/11/30' })];
    expect(searchRecords(clients, { query: found }).map((r) => r.id)).toEqual(found === 'y' ? ['odd', 'next'] : ['odd']);
    expect(searchRecords(clients, { query: notFound }).map((r) => r.id)).toEqual(notFound === '2019/11/30' ? ['next'] : []);
  });

  it('a name whose lower case is longer does not shift the clients after it', () => {
    const clients = [record('long', { createdAt: 3, name: 'İİİİ' }), record('yamada', { createdAt: 2, name: 'yamada' }), record('sato', { createdAt: 1, name: 'sato' })];
    expect(searchRecords(clients, { query: 'ada' }).map((r) => r.id)).toEqual(['yamada']);
    expect(searchRecords(clients, { query: 'sat' }).map((r) => r.id)).toEqual(['sato']);
    expect(searchRecords(clients, { query: 'i̇' }).map((r) => r.id)).toEqual(['long']);
  });

  it('a word ending a name or memo is lower-cased as the end of its own text', () => {
    // A capital sigma at the end of a word lower-cases to the final form, inside a word to the other.
    const clients = [record('name', { createdAt: 2, name: 'ΟΔΟΣ', memo: 'ΣΑ' }), record('memo', { createdAt: 1, name: 'a', memo: 'ΟΔΟΣ' })];
    expect(searchRecords(clients, { query: 'οδος' }).map((r) => r.id)).toEqual(['name', 'memo']);
    expect(searchRecords(clients, { query: 'σα' }).map((r) => r.id)).toEqual(['name']);
  });
});
