// One register entry and its conversions to and from the chart on screen.
import { STEMS, type ChartInput, type Gender, type Meishiki, type SchoolTag } from '../engine';

export type { SchoolTag };

export interface CustomerRecord {
  id: string;
  /** "（無名）" stands for a client registered without a name. */
  name: string;
  /** YYYY-MM-DD */
  birthday: string;
  /** HH:MM; absent when the client gave no birth time. */
  birthtime?: string;
  gender: Gender;
  /** Registration instant, epoch milliseconds. */
  createdAt: number;
  /** Day stem under the default school; "" when no tag could be computed. */
  nikkan: string;
  kakuryoku: string[];
  kanteiDates?: string[];
  memo?: string;
  cachedTags?: Record<string, SchoolTag>;
  interpretationOverrides?: Record<string, string>;
}

export const UNNAMED = '（無名）';
export const NAME_MAX_LENGTH = 100;

const pad2 = (n: number) => String(n).padStart(2, '0');

/** The first `max` UTF-16 code units, one fewer when the cut would leave half of a surrogate pair. */
export function cutName(text: string, max = NAME_MAX_LENGTH): string {
  if (text.length <= max) return text;
  const last = text.charCodeAt(max - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? max - 1 : max);
}

/** The local calendar date of an instant as YYYY-MM-DD. */
export function localDate(instant: number): string {
  const d = new Date(instant);
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

export function newCustomerId(): string {
  const c = globalThis.crypto;
  if (c && typeof c.randomUUID === 'function') return c.randomUUID();
  return `id-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;
}

export function recordToInput(record: CustomerRecord): ChartInput {
  const [year, month, day] = record.birthday.split('-').map(Number);
  const input: ChartInput = {
    date: { year, month, day },
    gender: record.gender,
    name: record.name === UNNAMED ? '' : record.name,
  };
  if (record.birthtime) {
    const [hour, minute] = record.birthtime.split(':').map(Number);
    input.time = { hour, minute };
  }
  return input;
}

/** The record made when the reader registers the chart on screen; `save` adds the per-school tags. */
export function recordFromChart(
  meishiki: Meishiki,
  name: string,
  now: number = Date.now(),
  id: string = newCustomerId(),
): CustomerRecord {
  const { date, time, gender } = meishiki.input;
  const trimmed = name.trim();
  const record: CustomerRecord = {
    id,
    name: trimmed === '' ? UNNAMED : cutName(trimmed),
    birthday: `${date.year}-${pad2(date.month)}-${pad2(date.day)}`,
    gender,
    createdAt: now,
    nikkan: STEMS[meishiki.insen.pillars.day.kan],
    kakuryoku: meishiki.kakukyoku.map((k) => k.name),
    kanteiDates: [localDate(now)],
    memo: '',
  };
  if (time) record.birthtime = `${pad2(time.hour)}:${pad2(time.minute)}`;
  return record;
}
