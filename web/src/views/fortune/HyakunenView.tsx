// The hundred-year view: caption, the jump to this year, and the table. Rows are computed once per
// chart (as they come into view); ages when the chart or the basis change.
import { useMemo, useRef } from 'react';
import type { ChartBundle } from '../../engine';
import { buttonSecondary, muted } from '../widgets/ui';
import { ageBasisLabel, ageTexts } from './ages';
import { directionLabel } from './DaiunView';
import { governingCycles, tableHoldsYear, yearRowsOf } from './hyakunen';
import { HyakunenTable, type HyakunenTableHandle } from './HyakunenTable';
import type { AgeDisplayMode } from '../../engine';
import type { StarLabel } from '../../storage/terminology';

/** Birth to age 100. */
const YEARS = 101;

interface HyakunenViewProps {
  bundle: ChartBundle;
  currentYear: number;
  ageMode: AgeDisplayMode;
  starLabel: StarLabel;
}

/**
 * Row i's age text. Every basis counts from the solar or the civil birth year, so the column
 * depends only on how far the civil year lies from the solar one: a new birth year rarely
 * changes it, and then the engine is not asked again.
 */
export function ageColumn(civilMinusSolar: number, mode: AgeDisplayMode): string[] {
  return ageTexts(Array.from({ length: YEARS }, (_, age) => age), civilMinusSolar, 0, mode);
}

const useAgeColumn = (civilMinusSolar: number, mode: AgeDisplayMode) =>
  useMemo(() => ageColumn(civilMinusSolar, mode), [civilMinusSolar, mode]);

export function HyakunenView({ bundle, currentYear, ageMode, starLabel }: HyakunenViewProps) {
  const { meishiki, daiun } = bundle;
  const setsunen = meishiki.koyomi.setsunen;
  const civilBirthYear = meishiki.input.date.year;
  const rows = useMemo(() => yearRowsOf(meishiki, YEARS), [meishiki]);
  const cycles = useMemo(() => governingCycles(daiun, YEARS), [daiun]);
  const ages = useAgeColumn(civilBirthYear - setsunen, ageMode);
  const table = useRef<HyakunenTableHandle>(null);
  const jump = () => table.current?.centreRow(currentYear - setsunen);

  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <p className={`text-sm ${muted}`}>
          100年運表（節年基準・年齢表示: {ageBasisLabel(ageMode)}）— 大運{directionLabel(daiun)}・立運 {daiun.ritsuun}歳
        </p>
        {tableHoldsYear(setsunen, currentYear) && (
          <button type="button" className={buttonSecondary} onClick={jump}>
            今年へジャンプ
          </button>
        )}
      </div>
      <HyakunenTable ref={table} rows={rows} cycles={cycles} ages={ages} currentYear={currentYear} starLabel={starLabel} />
    </div>
  );
}
