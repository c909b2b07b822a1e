// Column values as a database may hold them and how each reads back; run against both ways of reading rows.
import { expect } from 'vitest';
import type { CustomerRecord } from '../../src/storage/customerRecord';

export const row = (extra: Record<string, unknown> = {}) => ({
  id: 'r', name: '山田', birthday: '1990-06-15', birthtime: null, gender: 'female', created_at: 7, nikkan: '辛',
  kakuryoku: '[]', kantei_dates: '[]', memo: '', cached_tags: '{}', interp_overrides: '{}', ...extra,
});

export const COLUMN_CASES: [string, Record<string, unknown>, Partial<Record<keyof CustomerRecord, unknown>>][] = [
  ['gender other than female reads as male', { gender: 'FEMALE' }, { gender: 'male' }],
  ['NULL birth time leaves the field out', { birthtime: null }, { birthtime: undefined }],
  ['kakuryoku that is not JSON reads as empty', { kakuryoku: '格,局' }, { kakuryoku: [] }],
  ['kakuryoku that is an object reads as empty', { kakuryoku: '{"a":"b"}' }, { kakuryoku: [] }],
  ['a mixed array keeps its strings', { kakuryoku: '["a",1,null,"b"]' }, { kakuryoku: ['a', 'b'] }],
  ['reading dates of JSON null read as empty', { kantei_dates: 'null' }, { kanteiDates: [] }],
  ['"{}" tags are no tags', { cached_tags: '{}' }, { cachedTags: undefined }],
  ['array tags are no tags', { cached_tags: '[1]' }, { cachedTags: undefined }],
  ['broken tags are no tags', { cached_tags: '{"x":' }, { cachedTags: undefined }],
  ['empty-text tags are no tags', { cached_tags: '' }, { cachedTags: undefined }],
  ['tags are kept as stored', { cached_tags: '{"s":{"nikkan":""}}' }, { cachedTags: { s: { nikkan: '' } } }],
  ['overrides of empty texts are none', { interp_overrides: '{"a":"","b":""}' }, { interpretationOverrides: undefined }],
  ['only non-empty text overrides remain', { interp_overrides: '{"a":"x","b":2,"c":""}' }, { interpretationOverrides: { a: 'x' } }],
  ['texts keep quotes, backslashes and line breaks', { name: '"山田"\\\n\'', memo: '[1]\t{"a":1}' },
    { name: '"山田"\\\n\'', memo: '[1]\t{"a":1}' }],
];

export function expectRead(read: CustomerRecord, expected: Partial<Record<keyof CustomerRecord, unknown>>) {
  for (const [key, value] of Object.entries(expected)) {
    if (value === undefined) expect(read).not.toHaveProperty(key);
    else expect(read[key as keyof CustomerRecord]).toEqual(value);
  }
}
