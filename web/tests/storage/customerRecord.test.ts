import { describe, expect, it, vi } from 'vitest';
import { computeBundle } from '../../src/engine';
import { cutName, newCustomerId, recordFromChart, recordToInput } from '../../src/storage/customerRecord';
import { record } from './records';

const chart = (time: { hour: number; minute: number } | null = { hour: 9, minute: 5 }) =>
  computeBundle({ date: { year: 1990, month: 6, day: 5 }, time, gender: 'male', name: '' }, 'takao-standard', {}, 'standard', 2025)
    .bundle!.meishiki;

describe('registering the chart on screen', () => {
  it('takes the birth, the day stem and the patterns of the chart', () => {
    const now = new Date(2024, 2, 9, 23, 30).getTime(); // local time: the reading date is the 9th
    const r = recordFromChart(chart(), '  山田 花子 ', now, 'id-1');
    expect(r).toEqual({
      id: 'id-1', name: '山田 花子', birthday: '1990-06-05', birthtime: '09:05', gender: 'male', createdAt: now,
      nikkan: '辛', kakuryoku: chart().kakukyoku.map((k) => k.name), kanteiDates: ['2024-03-09'], memo: '',
    });
    expect(recordFromChart(chart(null), '', now)).not.toHaveProperty('birthtime');
  });

  it.each([
    ['spaces only', '   ', '（無名）'],
    ['101 characters', 'あ'.repeat(101), 'あ'.repeat(100)],
    ['a pair across the cut', 'あ'.repeat(99) + '𠮷', 'あ'.repeat(99)],
    ['a pair ending at the cut', 'あ'.repeat(98) + '𠮷' + 'い', 'あ'.repeat(98) + '𠮷'],
  ])('names: %s', (_, name, stored) => {
    expect(recordFromChart(chart(), name).name).toBe(stored);
  });

  it('never leaves half of a surrogate pair', () => {
    for (let max = 1; max <= 6; max++) {
      const cut = cutName('a𠮷b𠮷c', max);
      expect(cut.length).toBeLessThanOrEqual(max);
      expect(/[\ud800-\udbff]$/.test(cut)).toBe(false);
    }
  });
});

describe('opening a record as a chart', () => {
  it.each([
    [record('a'), { date: { year: 1990, month: 6, day: 15 }, time: { hour: 12, minute: 0 }, gender: 'female', name: '顧客a' }],
    [record('b', { name: '（無名）', birthtime: undefined, gender: 'male', birthday: '2001-01-09' }),
      { date: { year: 2001, month: 1, day: 9 }, gender: 'male', name: '' }],
    [record('c', { birthtime: '' }), { date: { year: 1990, month: 6, day: 15 }, gender: 'female', name: '顧客c' }],
  ])('%#', (r, input) => {
    expect(recordToInput(r)).toEqual(input);
  });
});

describe('new ids', () => {
  it('are random UUIDs, or a time-and-random id without the generator', () => {
    expect(newCustomerId()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    vi.stubGlobal('crypto', {});
    expect(newCustomerId()).toMatch(/^id-[0-9a-z]+-[0-9a-z]{1,8}$/);
    vi.unstubAllGlobals();
  });
});
