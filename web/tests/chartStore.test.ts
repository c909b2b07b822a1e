import { beforeAll, describe, expect, it, vi } from 'vitest';
import { installTexts, pillarLabel, STEMS, type ChartInput } from '../src/engine';
import { createChartStore, DEFAULT_INPUT, TONE_STORAGE_KEY, useChartStore } from '../src/storage/chartStore';
import { GENTLE_CENTER_TEXT, SMALL_TEXTS, STANDARD_CENTER_TEXT } from './fixtures';

const input = (year: number, month: number, day: number, extra: Partial<ChartInput> = {}): ChartInput => ({
  ...DEFAULT_INPUT,
  date: { year, month, day },
  ...extra,
});

const pillars = (store: ReturnType<typeof createChartStore>) => {
  const p = store.getState().bundle!.meishiki.insen.pillars;
  return [pillarLabel(p.year), pillarLabel(p.month), pillarLabel(p.day)];
};
const centerParagraph = (store: ReturnType<typeof createChartStore>) =>
  store.getState().bundle!.meishiki.interpretation.sections.find((s) => s.id === 'honshitsu')!.paragraphs[0];

beforeAll(() => {
  expect(installTexts(SMALL_TEXTS)).toBeNull();
});

describe('chartStore', () => {
  it('starts with the default chart computed', () => {
    const { bundle, error, input, schoolId, tone, activeCustomerId, textOverrides } = useChartStore.getState();
    expect(error).toBeNull();
    expect(input).toEqual({ date: { year: 1990, month: 6, day: 15 }, time: { hour: 12, minute: 0 }, gender: 'female', name: '' });
    expect([schoolId, tone, activeCustomerId, textOverrides]).toEqual(['takao-standard', 'standard', null, {}]);
    expect(pillars(useChartStore)).toEqual(['庚午', '壬午', '辛亥']);
    const { koyomi, insen, warnings } = bundle!.meishiki;
    expect(koyomi.governingSekki.name).toBe('芒種');
    expect(koyomi.daysFromSetsuiri).toBe(9);
    expect([insen.zokan.year, insen.zokan.month, insen.zokan.day].map((k) => STEMS[k])).toEqual(['己', '己', '甲']);
    expect(warnings).toEqual([]);
  });

  it('recomputes under the other school', () => {
    const store = createChartStore();
    store.getState().setSchool('shugakuin');
    expect(store.getState().schoolId).toBe('shugakuin');
    expect(store.getState().bundle!.meishiki.koyomi.daysFromSetsuiri).toBe(10);
    expect(store.getState().bundle!.meishiki.insen.zokan.month).toBe(STEMS.indexOf('己'));

    store.getState().setInput(input(1990, 1, 14));
    expect(STEMS[store.getState().bundle!.meishiki.insen.zokan.month]).toBe('辛');
    store.getState().setSchool('takao-standard');
    expect(STEMS[store.getState().bundle!.meishiki.insen.zokan.month]).toBe('癸');
  });

  it.each([
    ['month 13', input(1990, 13, 1), '月は1〜12で入力してください'],
    ['month 0', input(1990, 0, 1), '月は1〜12で入力してください'],
    ['29 February of a common year', input(2023, 2, 29), '2023年2月は28日までです'],
    ['30 February', input(2023, 2, 30), '2023年2月は28日までです'],
    ['31 April', input(2024, 4, 31), '2024年4月は30日までです'],
    ['29 February 1900', input(1900, 2, 29), '1900年2月は28日までです'],
    ['a year still being typed', input(Number.NaN, 6, 15), '生年月日が未入力です'],
    ['a fractional day', input(1990, 6, 1.5), '生年月日が未入力です'],
  ])('reports %s and keeps no chart', (_, bad, message) => {
    const store = createChartStore();
    store.getState().setInput(bad);
    expect(store.getState().error).toBe(message);
    expect(store.getState().bundle).toBeNull();
    expect(store.getState().input).toBe(bad);
  });

  it('accepts leap days and clears the error on the next good input', () => {
    const store = createChartStore();
    store.getState().setInput(input(2023, 2, 29));
    store.getState().setInput(input(2024, 2, 29));
    expect(store.getState().error).toBeNull();
    expect(store.getState().bundle!.meishiki.input.date).toEqual({ year: 2024, month: 2, day: 29 });
    store.getState().setInput(input(2000, 2, 29));
    expect(store.getState().error).toBeNull();
  });

  it('reports an unknown school by its id', () => {
    const store = createChartStore();
    store.getState().setSchool('no-such-school');
    expect(store.getState().error).toBe('未知の流派です: no-such-school');
    expect(store.getState().bundle).toBeNull();
  });

  it('links a chart to a customer only while the id is given', () => {
    const store = createChartStore();
    store.getState().setInput(input(1985, 3, 3), 'customer-1');
    expect(store.getState().activeCustomerId).toBe('customer-1');
    store.getState().setSchool('shugakuin');
    expect(store.getState().activeCustomerId).toBe('customer-1');
    store.getState().setInput({ ...store.getState().input, name: '山田 花子' });
    expect(store.getState().activeCustomerId).toBeNull();
    expect(store.getState().bundle!.meishiki.input.name).toBe('山田 花子');
  });

  it('computes with the reader’s text overrides', () => {
    const store = createChartStore();
    expect(centerParagraph(store)).toContain(STANDARD_CENTER_TEXT);
    store.getState().setTextOverrides({ 'center:龍高星': ['書き換えた本質の文。'] });
    expect(centerParagraph(store)).toContain('書き換えた本質の文。');
    store.getState().setTextOverrides({});
    expect(centerParagraph(store)).toContain(STANDARD_CENTER_TEXT);
  });
});

describe('reading tone', () => {
  it.each([
    ['standard', 'standard'],
    ['assertive', 'assertive'],
    ['gentle', 'gentle'],
    ['GENTLE', 'standard'],
    ['soft', 'standard'],
    [null, 'standard'],
  ])('a stored %s starts the store with %s', (stored, tone) => {
    if (stored !== null) localStorage.setItem(TONE_STORAGE_KEY, stored);
    expect(createChartStore().getState().tone).toBe(tone);
  });

  it('starts with "standard" when storage cannot be read', () => {
    const read = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    try {
      expect(createChartStore().getState().tone).toBe('standard');
    } finally {
      read.mockRestore();
    }
  });

  it('persists the tone and rebuilds the reading texts with it', () => {
    const store = createChartStore();
    store.getState().setTone('gentle');
    expect(localStorage.getItem(TONE_STORAGE_KEY)).toBe('gentle');
    expect(store.getState().tone).toBe('gentle');
    expect(centerParagraph(store)).toContain(GENTLE_CENTER_TEXT);
    expect(createChartStore().getState().tone).toBe('gentle');
  });

  it('still changes the tone when storage refuses the write', () => {
    const write = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    try {
      const store = createChartStore();
      store.getState().setTone('gentle');
      expect(store.getState().tone).toBe('gentle');
      expect(centerParagraph(store)).toContain(GENTLE_CENTER_TEXT);
    } finally {
      write.mockRestore();
    }
  });
});

describe('year rows', () => {
  it('begin with the year before the page started, however long the page stays open', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    try {
      vi.setSystemTime(new Date(2030, 11, 31, 23, 59));
      vi.resetModules();
      const engine = await import('../src/engine');
      await engine.loadEngine();
      const pageStore = (await import('../src/storage/chartStore')).useChartStore;
      expect(pageStore.getState().bundle!.nenun.map((row) => row.at.year)).toEqual(
        Array.from({ length: 12 }, (_, i) => 2029 + i),
      );
      vi.setSystemTime(new Date(2031, 0, 2));
      pageStore.getState().setInput(input(1975, 5, 5));
      expect(pageStore.getState().bundle!.nenun[0]!.at.year).toBe(2029);
    } finally {
      vi.useRealTimers();
    }
  });
});
