// Birth dates and times coming from files: only moments that exist become clients, so every
// imported client can be opened as a chart.

const pad2 = (n: number) => String(n).padStart(2, '0');

const isLeap = (year: number) => (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

/** Days in a month (1–12) of the Gregorian calendar. */
const monthLength = (year: number, month: number) => (month === 2 && isLeap(year) ? 29 : MONTH_DAYS[month - 1]);

function dateText(year: number, month: number, day: number): string | null {
  if (month < 1 || month > 12 || day < 1 || day > monthLength(year, month)) return null;
  return `${year}-${pad2(month)}-${pad2(day)}`;
}

function timeText(hour: number, minute: number): string | null {
  return hour <= 23 && minute <= 59 ? `${pad2(hour)}:${pad2(minute)}` : null;
}

/** A spreadsheet's date (1990-6-5, 1990/06/05, 1990年6月5日) as YYYY-MM-DD; null unless the day exists. */
export function spreadsheetDate(cell: string): string | null {
  const m = /^(\d{4})[-/年](\d{1,2})[-/月](\d{1,2})日?$/u.exec(cell.trim());
  return m ? dateText(Number(m[1]), Number(m[2]), Number(m[3])) : null;
}

/**
 * A spreadsheet's time (9:05, 09時05分, 9時5) as HH:MM; undefined for a blank cell (no birth time),
 * null for anything else that is not a time of day.
 */
export function spreadsheetTime(cell: string): string | null | undefined {
  const text = cell.trim();
  if (text === '') return undefined;
  const m = /^(\d{1,2})[:時](\d{1,2})分?$/u.exec(text);
  return m ? timeText(Number(m[1]), Number(m[2])) : null;
}

/** A stored birth date: exactly YYYY-MM-DD of a day that exists. */
export function storedDate(value: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/u.exec(value);
  return m ? dateText(Number(m[1]), Number(m[2]), Number(m[3])) : null;
}

/** A stored birth time, H:MM or HH:MM, as HH:MM; null when it is not a time of day. */
export function storedTime(value: string): string | null {
  const m = /^(\d{1,2}):(\d{2})$/u.exec(value);
  return m ? timeText(Number(m[1]), Number(m[2])) : null;
}
