import { describe, expect, it } from 'vitest';
import { completeStoredRecord, parseStringArray, recordToRow, rowToRecord } from '../../src/storage/rows';
import { record } from './records';
import { COLUMN_CASES, expectRead, row } from './rowCases';


describe('rows of the customers table', () => {
  it('binds the 12 values in column order with JSON columns and defaults', () => {
    const { birthtime: _, kanteiDates: __, memo: ___, ...bare } = record('a', { kakuryoku: ['格'] });
    expect(recordToRow(bare)).toEqual([
      'a', '顧客a', '1990-06-15', null, 'female', 1_700_000_000_000, '辛', '["格"]', '[]', '', '{}', '{}',
    ]);
  });

  it.each(COLUMN_CASES)('%s', (_, column, expected) => {
    expectRead(rowToRecord(row(column)), expected);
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
