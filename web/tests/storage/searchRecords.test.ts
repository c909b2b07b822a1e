import { describe, expect, it } from 'vitest';
import { prepareSearchKeys, searchRecords } from '../../src/storage/searchRecords';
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
    ['10', ['oct']],
    ['0', ['memo']], // no reading date; only the memo's 2024 holds a 0
    ['／', []],
    ['転職', ['memo']],
    ['2020/12/1', ['oct']],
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
