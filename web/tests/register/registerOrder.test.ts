import { describe, expect, it } from 'vitest';
import type { CustomerRecord } from '../../src/storage/customerRecord';
import { nextTableSort, quickOrder, rowWindow, tableOrder, type TableSort } from '../../src/views/register/registerOrder';
import { record } from '../storage/records';

const names = (list: readonly CustomerRecord[]) => list.map((r) => r.name);
const tags = (takao: string, shugakuin: string, patterns: string[] = []) => ({
  'takao-standard': { nikkan: takao, kakuryoku: [] },
  shugakuin: { nikkan: shugakuin, kakuryoku: patterns },
});

describe('the table order', () => {
  // Given newest first, as the filter hands it over.
  const list = [
    record('1', { name: 'b', nikkan: '癸', kanteiDates: ['2024-05-01'], createdAt: 5, cachedTags: tags('癸', '甲') }),
    record('2', { name: 'a', nikkan: '', kakuryoku: [], kanteiDates: [], createdAt: 4 }),
    record('3', { name: '山', nikkan: '甲', kanteiDates: ['2023-01-01', '2025-02-02'], createdAt: 3, cachedTags: tags('甲', '丙', ['x', 'y']) }),
    record('4', { name: 'Z', nikkan: '丙', kanteiDates: undefined, createdAt: 2 }),
    record('5', { name: 'a', nikkan: '甲', kanteiDates: ['2024-05-01'], createdAt: 1 }),
  ];

  it.each<[string, TableSort, string | null, string[]]>([
    ['day stem ascending: no stem first, then 甲 to 癸', { column: 'nikkan', ascending: true }, 'takao-standard', ['2', '3', '5', '4', '1']],
    ['day stem under the other school', { column: 'nikkan', ascending: true }, 'shugakuin', ['2', '1', '5', '3', '4']],
    ['day stem descending', { column: 'nikkan', ascending: false }, 'takao-standard', ['1', '4', '3', '5', '2']],
    ['last reading ascending: never read first (empty text)', { column: 'lastKantei', ascending: true }, null, ['2', '4', '1', '5', '3']],
    ['last reading descending', { column: 'lastKantei', ascending: false }, null, ['3', '1', '5', '2', '4']],
    ['names by code unit, ties in the given order', { column: 'name', ascending: true }, null, ['4', '2', '5', '1', '3']],
    ['reading count', { column: 'kanteiCount', ascending: true }, null, ['2', '4', '1', '5', '3']],
    ['pattern count under the other school', { column: 'kakuryoku', ascending: false }, 'shugakuin', ['3', '1', '2', '4', '5']],
    ['registration ascending', { column: 'createdAt', ascending: true }, null, ['5', '4', '3', '2', '1']],
  ])('%s', (_, sort, school, ids) => {
    expect(tableOrder(list, sort, school).map((r) => r.id)).toEqual(ids);
  });

  it('orders a search result by the ranks of the whole register, and ranks a changed register afresh', () => {
    const found = [list[0], list[2], list[4]];
    for (const sort of [{ column: 'name', ascending: true }, { column: 'lastKantei', ascending: false }, { column: 'nikkan', ascending: true }] as TableSort[])
      expect(tableOrder(found, sort, 'takao-standard', list).map((r) => r.id)).toEqual(tableOrder(found, sort, 'takao-standard').map((r) => r.id));
    const byName = { column: 'name', ascending: true } as TableSort;
    expect(tableOrder(list, byName, null).map((r) => r.id)).toEqual(['4', '2', '5', '1', '3']);
    const renamed = list.map((r) => (r.id === '3' ? { ...r, name: 'A' } : r));
    expect(tableOrder(renamed, byName, null).map((r) => r.id)).toEqual(['3', '4', '2', '5', '1']);
  });

  it('turns the sorted column round and starts another ascending', () => {
    expect(nextTableSort({ column: 'createdAt', ascending: false }, 'createdAt')).toEqual({ column: 'createdAt', ascending: true });
    expect(nextTableSort({ column: 'createdAt', ascending: true }, 'createdAt')).toEqual({ column: 'createdAt', ascending: false });
    expect(nextTableSort({ column: 'name', ascending: false }, 'nikkan')).toEqual({ column: 'nikkan', ascending: true });
  });
});

describe('the quick register order', () => {
  const list = [
    record('new', { name: 'うえの', createdAt: 30, kanteiDates: [] }),
    record('mid', { name: 'イトウ', createdAt: 20, kanteiDates: ['2025-01-01', '2023-03-03'] }),
    record('old', { name: 'あべ', createdAt: 10, kanteiDates: ['2023-03-03'] }),
    record('older', { name: 'えのき', createdAt: 5, kanteiDates: undefined }),
    record('oldest', { name: 'おおた', createdAt: 1, kanteiDates: ['2024-12-31'] }),
  ];

  it.each([
    ['newest', ['うえの', 'イトウ', 'あべ', 'えのき', 'おおた']],
    ['oldest', ['おおた', 'えのき', 'あべ', 'イトウ', 'うえの']],
    // Japanese collation reads イ before う although its code unit is larger.
    ['name', ['あべ', 'イトウ', 'うえの', 'えのき', 'おおた']],
    // The last element is the latest reading; equal dates and never-read clients go newest first.
    ['lastKantei', ['おおた', 'イトウ', 'あべ', 'うえの', 'えのき']],
  ] as const)('%s', (sort, expected) => {
    expect(names(quickOrder(list, sort))).toEqual(expected);
  });
});

describe('the row window', () => {
  it.each([
    ['top of 1,000 rows', 0, 560, 1000, { first: 0, end: 17, above: 0, below: (1000 - 17) * 44 }],
    ['scrolled to row 100', 4400, 560, 1000, { first: 96, end: 117, above: 96 * 44, below: (1000 - 117) * 44 }],
    ['half a row down', 22, 560, 1000, { first: 0, end: 18, above: 0, below: (1000 - 18) * 44 }],
    ['the bottom of 1,000 rows', 1000 * 44 - 560, 560, 1000, { first: 983, end: 1000, above: 983 * 44, below: 0 }],
    ['fewer rows than the window', 0, 560, 5, { first: 0, end: 5, above: 0, below: 0 }],
    ['no rows', 0, 560, 0, { first: 0, end: 0, above: 0, below: 0 }],
  ])('%s', (_, scrollTop, height, n, expected) => {
    expect(rowWindow(scrollTop, height, n)).toEqual(expected);
  });

  it.each([
    ['scrolled to row 100, no margin', 4400, 560, 1000, 0, { first: 100, end: 113, above: 100 * 44, below: (1000 - 113) * 44 }],
    ['the bottom, no margin', 1000 * 44 - 560, 560, 1000, 0, { first: 987, end: 1000, above: 987 * 44, below: 0 }],
    ['a margin of two', 4400, 560, 1000, 2, { first: 98, end: 115, above: 98 * 44, below: (1000 - 115) * 44 }],
  ])('%s', (_, scrollTop, height, n, margin, expected) => {
    expect(rowWindow(scrollTop, height, n, margin)).toEqual(expected);
  });
});
