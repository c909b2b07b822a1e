import { describe, expect, it } from 'vitest';
import { completeStoredRecord, parseStringArray, recordToRow, rowToRecord } from '../../src/storage/rows';
import { record } from './records';

const row = (extra: Record<string, unknown> = {}) => ({
  id: 'r', name: '山田', birthday: '1990-06-15', birthtime: null, gender: 'female', created_at: 7, nikkan: '辛',
  kakuryoku: '[]', kantei_dates: '[]', memo: '', cached_tags: '{}', interp_overrides: '{}', ...extra,
});

describe('rows of the customers table', () => {
  it('binds the 12 values in column order with JSON columns and defaults', () => {
    const { birthtime: _, kanteiDates: __, memo: ___, ...bare } = record('a', { kakuryoku: ['格'] });
    expect(recordToRow(bare)).toEqual([
      'a', '顧客a', '1990-06-15', null, 'female', 1_700_000_000_000, '辛', '["格"]', '[]', '', '{}', '{}',
    ]);
  });

  it.each([
    ['gender other than female reads as male', { gender: 'FEMALE' }, { gender: 'male' }],
    ['NULL birth time leaves the field out', { birthtime: null }, { birthtime: undefined }],
    ['kakuryoku that is not JSON reads as empty', { kakuryoku: '格,局' }, { kakuryoku: [] }],
    ['kakuryoku that is an object reads as empty', { kakuryoku: '{"a":"b"}' }, { kakuryoku: [] }],
    ['a mixed array keeps its strings', { kakuryoku: '["a",1,null,"b"]' }, { kakuryoku: ['a', 'b'] }],
    ['"{}" tags are no tags', { cached_tags: '{}' }, { cachedTags: undefined }],
    ['array tags are no tags', { cached_tags: '[1]' }, { cachedTags: undefined }],
    ['broken tags are no tags', { cached_tags: '{"x":' }, { cachedTags: undefined }],
    ['tags are kept as stored', { cached_tags: '{"s":{"nikkan":""}}' }, { cachedTags: { s: { nikkan: '' } } }],
    ['overrides of empty texts are none', { interp_overrides: '{"a":"","b":""}' }, { interpretationOverrides: undefined }],
    ['only non-empty text overrides remain', { interp_overrides: '{"a":"x","b":2,"c":""}' }, { interpretationOverrides: { a: 'x' } }],
  ])('%s', (_, column, expected) => {
    const read = rowToRecord(row(column));
    for (const [key, value] of Object.entries(expected)) {
      if (value === undefined) expect(read).not.toHaveProperty(key);
      else expect(read[key as keyof typeof read]).toEqual(value);
    }
  });

  it('parses string arrays and nothing else', () => {
    expect(['["x"]', 'null', '"x"', '', undefined, 3].map(parseStringArray)).toEqual([['x'], [], [], [], [], []]);
  });
});

describe('records kept by an older version', () => {
  it('are completed with defaults for every missing required field', () => {
    expect(completeStoredRecord({ id: 'x', name: '  ', gender: 'other', createdAt: 'yesterday', kakuryoku: ['a', 3] })).toEqual({
      id: 'x', name: '（無名）', birthday: '', gender: 'male', createdAt: 0, nikkan: '', kakuryoku: ['a'], kanteiDates: [], memo: '',
    });
    const full = record('y', { cachedTags: { s: { nikkan: '甲', kakuryoku: [] } } });
    expect(completeStoredRecord(full)).toEqual(full);
  });

  it('without an id cannot be keyed', () => {
    expect([null, 'text', { name: 'no id' }, { id: '' }].map(completeStoredRecord)).toEqual([null, null, null, null]);
  });
});
