import { describe, expect, it } from 'vitest';
import {
  customerSectionKey,
  listCustomerSections,
  putCustomerSection,
  withClientText,
  withOverrides,
} from '../../src/storage/clientTexts';
import { record } from './records';

describe('client texts', () => {
  it('lists a target’s own sections oldest first and skips what cannot be read', () => {
    const overrides = {
      [customerSectionKey('kantei', 'late')]: JSON.stringify({ t: '後', c: '本文二', at: 20 }),
      [customerSectionKey('kantei', 'early')]: JSON.stringify({ t: '先', c: '本文一', at: 10 }),
      [customerSectionKey('kantei', 'untimed')]: JSON.stringify({ t: '無時刻', c: '本文', at: 'x' }),
      [customerSectionKey('kantei', '')]: JSON.stringify({ t: '空の識別子', c: '本文', at: 1 }),
      [customerSectionKey('kantei', 'broken')]: '{not json',
      [customerSectionKey('kantei', 'notitle')]: JSON.stringify({ c: '本文', at: 5 }),
      [customerSectionKey('sogo', 'other')]: JSON.stringify({ t: '別の対象', c: '本文', at: 1 }),
      honshitsu: '書き換え',
    };
    expect(listCustomerSections(overrides, 'kantei').map((s) => [s.id, s.title, s.createdAt])).toEqual([
      ['untimed', '無時刻', 0],
      ['early', '先', 10],
      ['late', '後', 20],
    ]);
    expect(listCustomerSections(undefined, 'sogo')).toEqual([]);
  });

  it('stores a section again under its key, keeping its place', () => {
    const first = { id: 'a', target: 'sogo' as const, title: '一', content: '内容', createdAt: 5 };
    const second = { ...first, id: 'b', title: '二', createdAt: 9 };
    let map = putCustomerSection(putCustomerSection(undefined, first), second);
    map = putCustomerSection(map, { ...first, title: '一（改）', content: '  行\n\n行  ' });
    expect(listCustomerSections(map, 'sogo').map((s) => [s.title, s.content])).toEqual([
      ['一（改）', '  行\n\n行  '],
      ['二', '内容'],
    ]);
  });

  it('removes a blank rewrite, and an empty map leaves the record without the field', () => {
    const withText = withClientText(undefined, 'honshitsu', '私の言葉で');
    expect(withText).toEqual({ honshitsu: '私の言葉で' });
    const cleared = withClientText(withText, 'honshitsu', ' \n ');
    expect(cleared).toEqual({});
    const stored = withOverrides(record('a', { interpretationOverrides: withText }), cleared);
    expect('interpretationOverrides' in stored).toBe(false);
    expect(withOverrides(record('a'), withText).interpretationOverrides).toEqual(withText);
  });
});
