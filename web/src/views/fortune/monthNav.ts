// Moving the calendar month by month within the years the calendar covers.
import { FIRST_YEAR, LAST_YEAR } from '../../engine/copies';

export interface YearMonth {
  year: number;
  month: number;
}

/** Before the first year: January of it; after the last: December of it. */
export function clampMonth({ year, month }: YearMonth): YearMonth {
  if (year < FIRST_YEAR) return { year: FIRST_YEAR, month: 1 };
  if (year > LAST_YEAR) return { year: LAST_YEAR, month: 12 };
  return { year, month };
}

export function shiftMonth({ year, month }: YearMonth, k: number): YearMonth {
  const n = 12 * year + (month - 1) + k;
  return clampMonth({ year: Math.floor(n / 12), month: (((n % 12) + 12) % 12) + 1 });
}

export const isFirstMonth = ({ year, month }: YearMonth) => year === FIRST_YEAR && month === 1;
export const isLastMonth = ({ year, month }: YearMonth) => year === LAST_YEAR && month === 12;
export const sameMonth = (a: YearMonth, b: YearMonth) => a.year === b.year && a.month === b.month;
