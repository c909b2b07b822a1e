import { describe, expect, it } from 'vitest';
import { assignSlots, rowRuns } from '../../src/views/register/rowSlots';

const slotsOf = (map: ReadonlyMap<string, number>, ids: string[]) => ids.map((id) => map.get(id));

describe('row slots', () => {
  const before = new Map([['a', 0], ['b', 1], ['c', 2], ['d', 3]]);

  it.each([
    // Scrolling down two rows: the two still drawn keep theirs, the newcomers take the freed ones in order.
    ['scroll by two', ['c', 'd', 'e', 'f'], [2, 3, 0, 1]],
    // A jump past the drawn rows: the rows keep their order in the document.
    ['jump', ['w', 'x', 'y', 'z'], [0, 1, 2, 3]],
    // A sort that keeps some clients in view moves them with their rows.
    ['sort', ['d', 'q', 'a', 'r'], [3, 1, 0, 2]],
    ['a smaller window', ['b', 'x'], [1, 0]],
    ['a larger window', ['d', 'x', 'y', 'z', 'u', 'v'], [3, 0, 1, 2, 4, 5]],
    ['nothing drawn', [], []],
  ])('%s', (_, ids, expected) => {
    expect(slotsOf(assignSlots(before, ids), ids)).toEqual(expected);
  });

  it.each([
    // A new list keeps the rows in place: only the held clients keep theirs, the others go by position.
    ['sort, nothing held', ['d', 'q', 'a', 'r'], [], [0, 1, 2, 3]],
    ['sort, one held', ['d', 'q', 'a', 'r'], ['a'], [1, 2, 0, 3]],
    ['search, the held client gone from the list', ['q', 'd'], ['c'], [0, 1]],
  ])('%s', (_, ids, held, expected) => {
    expect(slotsOf(assignSlots(before, ids, (id) => held.includes(id)), ids)).toEqual(expected);
  });

  it('never gives two drawn clients one slot, over any run of windows', () => {
    let slots: ReadonlyMap<string, number> = new Map();
    for (const [first, end] of [[0, 17], [3, 20], [40, 57], [38, 55], [0, 12], [100, 130], [101, 118]]) {
      const ids = Array.from({ length: end - first }, (_, i) => `c${first + i}`);
      slots = assignSlots(slots, ids);
      expect(new Set(slotsOf(slots, ids)).size).toBe(ids.length);
    }
  });
});

describe('row runs', () => {
  const rows = (first: number, end: number) => ({ kind: 'rows', first, end });
  const gap = (rowsOf: number) => ({ kind: 'gap', height: rowsOf * 10 });

  it.each([
    ['the window alone', 5, 9, [], 20, [gap(5), rows(5, 9), gap(11)]],
    ['at the top and bottom', 0, 20, [], 20, [gap(0), rows(0, 20), gap(0)]],
    ['a held row above the window', 5, 9, [1], 20, [gap(1), rows(1, 2), gap(3), rows(5, 9), gap(11)]],
    ['a held row right below the window', 5, 9, [9], 20, [gap(5), rows(5, 9), rows(9, 10), gap(10)]],
    ['held rows both sides, one twice', 5, 9, [15, 0, 15], 20, [gap(0), rows(0, 1), gap(4), rows(5, 9), gap(6), rows(15, 16), gap(4)]],
    ['a held row inside the window or gone from the list', 5, 9, [6, 25, -1], 20, [gap(5), rows(5, 9), gap(11)]],
    ['no rows', 0, 0, [], 0, [gap(0), gap(0)]],
  ])('%s', (_, first, end, held, n, expected) => {
    expect(rowRuns(first, end, held, n, 10)).toEqual(expected);
  });
});
