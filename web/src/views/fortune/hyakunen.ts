// Which ten-year cycle governs each row of the hundred-year table, for its 大運 column.
import type { Daiun, FortuneRow, Pillar } from '../../engine';

export interface GoverningCycle {
  pillar: Pillar;
  /** Start age of the cycle, or null before the first cycle (初旬前). */
  startAge: number | null;
  isVoid: boolean;
  /** Age 0, or the first age of a cycle: the row opens a new span. */
  isBoundary: boolean;
}

/** Rows must carry startAge (year rows). The last cycle that has begun by the row's age governs. */
export function governingCycles(daiun: Daiun, rows: FortuneRow[]): GoverningCycle[] {
  return rows.map((row) => {
    const age = row.startAge ?? 0;
    let position = -1;
    for (let i = 0; i < daiun.periods.length && daiun.periods[i].startAge <= age; i++) position = i;
    const period = position >= 0 ? daiun.periods[position] : null;
    return {
      pillar: period ? period.kanshi : daiun.preRitsuun.kanshi,
      startAge: period ? period.startAge : null,
      isVoid: position >= 0 && daiun.tenchusatsuPeriodIndices.includes(position),
      isBoundary: age === 0 || period?.startAge === age,
    };
  });
}

/** The jump to this year is offered only while the year lies within the table. */
export const tableHoldsYear = (setsunen: number, year: number) => year >= setsunen && year <= setsunen + 100;
