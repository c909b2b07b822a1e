// The twelve year rows of the chart, with the age by the reader's basis.
import { memo } from 'react';
import type { FortuneRow } from '../../engine';
import { currentYearBadge, FortuneCells, FortuneTable, periodCell, rowRule, rowTint } from './cells';
import type { StarLabel } from '../../storage/terminology';

const HEADINGS = ['節年', '年齢', '干支', '十大主星', '十二大従星', '天中殺', '位相法（対命式）'];

interface NenunTableProps {
  rows: FortuneRow[];
  /** The age text of each row, in row order. */
  ages: string[];
  currentYear: number;
  starLabel: StarLabel;
}

export const NenunTable = memo(function NenunTable({ rows, ages, currentYear, starLabel }: NenunTableProps) {
  return (
    <FortuneTable headings={HEADINGS}>
      {rows.map((row, i) => {
        const isCurrent = row.at.year === currentYear;
        return (
          <tr key={row.at.year} className={`${rowRule} ${rowTint(row.isTenchusatsu, isCurrent)}`}>
            <td className={periodCell}>
              {row.at.year}年{isCurrent && <span className={currentYearBadge}>今年</span>}
            </td>
            <td className={periodCell}>{ages[i]}</td>
            <FortuneCells row={row} voidLabel="年運天中殺" starLabel={starLabel} />
          </tr>
        );
      })}
    </FortuneTable>
  );
});
