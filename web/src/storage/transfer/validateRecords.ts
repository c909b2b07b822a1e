// Client records read from a JSON backup: what is well formed is kept, the rest skipped with a line
// saying which element and why.
import { newCustomerId, type CustomerRecord } from '../customerRecord';
import { storedDate, storedTime } from './birthFields';
import type { ParsedRecords } from './registerCsv';

export const NOT_AN_ARRAY = '顧客データが配列ではありません';

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

// Beyond ±100,000,000 days a Date is invalid and the CSV export could not write the instant.
const isInstant = (value: unknown): value is number => typeof value === 'number' && Math.abs(value) <= 8.64e15;

const texts = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);

function overridesOf(value: unknown): Record<string, string> | undefined {
  if (!isObject(value)) return undefined;
  const kept = Object.entries(value).filter((entry): entry is [string, string] => typeof entry[1] === 'string' && entry[1] !== '');
  return kept.length === 0 ? undefined : Object.fromEntries(kept);
}

/**
 * The records of a backup's `records` or `customers`. An element that is not an object at all means
 * the file is not a backup: that throws, so nothing of the file is stored. Tags are not taken over;
 * the register computes them again when it saves.
 */
export function validateRecords(value: unknown, now: number = Date.now()): ParsedRecords {
  if (!Array.isArray(value)) return { records: [], messages: [NOT_AN_ARRAY] };
  const records: CustomerRecord[] = [];
  const messages: string[] = [];
  value.forEach((element: unknown, index) => {
    const number = index + 1;
    if (!isObject(element)) throw new Error(`${number}件目が顧客データの形式ではありません`);
    const { name, birthday, birthtime, gender } = element;
    if (typeof name !== 'string' || typeof birthday !== 'string' || (gender !== 'male' && gender !== 'female')) {
      messages.push(`${number}件目: 必須項目が欠けているため読み飛ばしました`);
      return;
    }
    const date = storedDate(birthday);
    if (date === null) {
      messages.push(`${number}件目: 生年月日が不正のため読み飛ばしました（${name || '無名'}）`);
      return;
    }
    const time = typeof birthtime === 'string' && birthtime !== '' ? storedTime(birthtime) : undefined;
    if (time === null) {
      messages.push(`${number}件目: 出生時刻が不正のため読み飛ばしました（${name || '無名'}）`);
      return;
    }
    const record: CustomerRecord = {
      id: typeof element.id === 'string' && element.id !== '' ? element.id : newCustomerId(),
      name,
      birthday: date,
      gender,
      createdAt: isInstant(element.createdAt) ? element.createdAt : now,
      nikkan: typeof element.nikkan === 'string' ? element.nikkan : '',
      kakuryoku: texts(element.kakuryoku),
      kanteiDates: texts(element.kanteiDates),
      memo: typeof element.memo === 'string' ? element.memo : '',
    };
    if (time !== undefined) record.birthtime = time;
    const overrides = overridesOf(element.interpretationOverrides);
    if (overrides) record.interpretationOverrides = overrides;
    records.push(record);
  });
  return { records, messages };
}
