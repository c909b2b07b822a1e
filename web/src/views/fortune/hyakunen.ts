// The hundred-year table's rows and which ten-year cycle governs each of them, for its 大運 column.
import { yearFortuneRows, type Daiun, type FortuneRow, type Meishiki, type Pillar } from '../../engine';

export interface GoverningCycle {
  pillar: Pillar;
  /** Start age of the cycle, or null before the first cycle (初旬前). */
  startAge: number | null;
  isVoid: boolean;
  /** Age 0, or the first age of a cycle: the row opens a new span. */
  isBoundary: boolean;
}

/** Row i stands for age i. The last cycle that has begun by the row's age governs. */
export function governingCycles(daiun: Daiun, count: number): GoverningCycle[] {
  const voids = new Set(daiun.tenchusatsuPeriodIndices);
  const cycles: GoverningCycle[] = [];
  let position = -1;
  for (let age = 0; age < count; age++) {
    while (position + 1 < daiun.periods.length && daiun.periods[position + 1].startAge <= age) position++;
    const period = position >= 0 ? daiun.periods[position] : null;
    cycles.push({
      pillar: period ? period.kanshi : daiun.preRitsuun.kanshi,
      startAge: period ? period.startAge : null,
      isVoid: voids.has(position),
      isBoundary: age === 0 || period?.startAge === age,
    });
  }
  return cycles;
}

/** The jump to this year is offered only while the year lies within the table. */
export const tableHoldsYear = (setsunen: number, year: number) => year >= setsunen && year <= setsunen + 100;

/** The rows of one chart from its solar birth year on, one per year. */
export interface YearRows {
  count: number;
  /** Rows first … last inclusive. */
  slice(first: number, last: number): FortuneRow[];
}

/**
 * The table draws only the rows in view, so a new chart asks the engine for those rows alone;
 * rows scrolled to later are computed then and kept for as long as the chart stays.
 */
export function yearRowsOf(meishiki: Meishiki, count: number): YearRows {
  const setsunen = meishiki.koyomi.setsunen;
  const rows: (FortuneRow | undefined)[] = new Array(count);
  return {
    count,
    slice(first, last) {
      let from = first;
      while (from <= last && rows[from]) from++;
      let to = last;
      while (to >= from && rows[to]) to--;
      if (from <= to) yearFortuneRows(meishiki, setsunen + from, to - from + 1).forEach((row, k) => (rows[from + k] = row));
      return rows.slice(first, last + 1) as FortuneRow[];
    },
  };
}
