import type { CustomerRecord } from '../../src/storage/customerRecord';

/** A plain register record; tests override what they look at. */
export const record = (id: string, extra: Partial<CustomerRecord> = {}): CustomerRecord => ({
  id,
  name: `顧客${id}`,
  birthday: '1990-06-15',
  birthtime: '12:00',
  gender: 'female',
  createdAt: 1_700_000_000_000,
  nikkan: '辛',
  kakuryoku: [],
  kanteiDates: ['2024-05-01'],
  memo: '',
  ...extra,
});
