// The ten-year cycles: summary line, カケ pills and one row per cycle.
import { memo, type ReactNode } from 'react';
import type { Daiun } from '../../engine';
import { muted } from '../widgets/ui';
import { FortuneCells, FortuneTable, periodCell, PillarGlyph, rowRule, rowTint } from './cells';
import type { StarLabel } from '../../storage/terminology';

export const KAKE_LABELS: Record<Daiun['kake']['type'], string> = {
  kakeagari: 'カケ上がり',
  kakesagari: 'カケ下がり',
  none: '該当なし',
};

export const KAKE_FLAGS: readonly [keyof Daiun['kake']['flags'], string][] = [
  ['firstPeriodTenchusatsu', '初旬天中殺'],
  ['nichizaTenchusatsu', '日座天中殺'],
  ['taihankaiWithDay', '初旬⇔日柱 大半会'],
  ['ritchinWithDay', '初旬⇔日柱 律音'],
  ['natchinWithDay', '初旬⇔日柱 納音'],
];

const HEADINGS = ['年齢', '干支', '十大主星', '十二大従星', '天中殺', '位相法（対命式）'];

export const directionLabel = (daiun: Daiun) => (daiun.direction === 'forward' ? '順行' : '逆行');

function SummaryItem({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <dt className={`inline ${muted}`}>{label}</dt> <dd className="inline font-medium">{children}</dd>
    </div>
  );
}

export const DaiunView = memo(function DaiunView({ daiun, starLabel }: { daiun: Daiun; starLabel: StarLabel }) {
  const flags = KAKE_FLAGS.filter(([flag]) => daiun.kake.flags[flag]);
  return (
    <div className="flex flex-col gap-3">
      <dl className="flex flex-wrap gap-x-6 gap-y-1 text-sm text-slate-700 dark:text-slate-200">
        <SummaryItem label="順逆:">{directionLabel(daiun)}</SummaryItem>
        <SummaryItem label="立運:">{daiun.ritsuun}歳</SummaryItem>
        <SummaryItem label={`初旬前（0–${daiun.ritsuun - 1}歳）:`}>
          <PillarGlyph pillar={daiun.preRitsuun.kanshi} />（月柱）
        </SummaryItem>
        <SummaryItem label="大運天中殺カケ:">{KAKE_LABELS[daiun.kake.type]}</SummaryItem>
      </dl>
      {flags.length > 0 && (
        <ul className="flex flex-wrap gap-2" aria-label="カケの判定">
          {flags.map(([flag, label]) => (
            <li
              key={flag}
              className="rounded-full bg-amber-100 px-3 py-1 text-xs font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300"
            >
              {label}
            </li>
          ))}
        </ul>
      )}
      <FortuneTable headings={HEADINGS}>
        {daiun.periods.map((period) => (
          <tr key={period.startAge} className={`${rowRule} ${rowTint(period.isTenchusatsu, false)}`}>
            <td className={periodCell}>
              {period.startAge}〜{period.startAge + 9}歳
            </td>
            <FortuneCells row={period} voidLabel="大運天中殺" starLabel={starLabel} />
          </tr>
        ))}
      </FortuneTable>
    </div>
  );
});
