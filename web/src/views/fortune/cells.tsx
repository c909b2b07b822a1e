// Cell rules shared by every fortune table and card (and the printed report later): pillar
// glyphs, star names through the reader's labels, relation chips, row tints.
import type { ReactNode } from 'react';
import { pillarLabel, type GuestRelation, type Pillar } from '../../engine';
import type { StarLabel } from '../../storage/terminology';
import { muted } from '../widgets/ui';

/** The five clash kinds draw rose chips; every other kind emerald. */
const CLASH_KINDS: ReadonlySet<string> = new Set(['天剋地冲', '対冲', '刑', '害', '破']);

export const roseChip = 'bg-rose-100 text-rose-700 dark:bg-rose-500/20 dark:text-rose-300';
export const emeraldChip = 'bg-emerald-100 text-emerald-700 dark:bg-emerald-500/20 dark:text-emerald-300';
export const chip = 'inline-block rounded-full px-2 py-0.5 text-xs font-medium whitespace-nowrap';
export const voidBadge = `${chip} ${roseChip} font-semibold`;
export const currentYearBadge =
  'ml-1.5 inline-block rounded-full bg-indigo-600 px-1.5 py-0.5 align-middle text-[10px] font-semibold text-white dark:bg-indigo-500';

export const pillarGlyph = 'font-serif text-lg leading-none text-slate-900 dark:text-slate-50';

export function PillarGlyph({ pillar }: { pillar: Pillar }) {
  return <span className={pillarGlyph}>{pillarLabel(pillar)}</span>;
}

export const relationChip = (kind: string) => `${chip} ${CLASH_KINDS.has(kind) ? roseChip : emeraldChip}`;

export function RelationChips({ relations }: { relations: GuestRelation[] }) {
  if (relations.length === 0) return <span className={muted}>—</span>;
  return (
    <span className="flex flex-wrap gap-1">
      {relations.map((relation, i) => (
        <span
          key={i}
          title={relation.detail ?? relation.kind}
          className={relationChip(relation.kind)}
        >
          {relation.kind}
        </span>
      ))}
    </span>
  );
}

/** Void rows are tinted rose; the current year's row indigo instead, whatever its void state. */
export function rowTint(isVoid: boolean, isCurrentYear: boolean): string {
  if (isCurrentYear) return 'bg-indigo-50 dark:bg-indigo-500/15';
  if (isVoid) return 'bg-rose-50 dark:bg-rose-500/10';
  return '';
}

export const table = 'w-full border-collapse text-sm';
export const headCell =
  'px-2 py-2 text-left text-xs font-medium whitespace-nowrap text-slate-500 dark:text-slate-400';
export const bodyCell = 'px-2 py-2 align-middle text-slate-700 dark:text-slate-200';
export const rowRule = 'border-b border-stone-100 dark:border-slate-800';
/** The figures of a row that must not wrap: its period (ages of a cycle, a year) and an age. */
export const periodCell = `${bodyCell} whitespace-nowrap tabular-nums`;

/** A fortune table: a row of column headings over the rows it is given, scrolling sideways when narrow. */
export function FortuneTable({ headings, children }: { headings: readonly string[]; children: ReactNode }) {
  return (
    <div className="overflow-x-auto">
      <table className={table}>
        <thead>
          <tr className="border-b border-stone-200 dark:border-slate-700">
            {headings.map((h) => (
              <th key={h} scope="col" className={headCell}>
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>{children}</tbody>
      </table>
    </div>
  );
}

/** The five cells every fortune table row shares after its period column: pillar, the two stars,
 *  the void badge (named for the table's period) and the relation chips. */
export function FortuneCells({ row, voidLabel, starLabel }: {
  row: { kanshi: Pillar; shusei: string; jusei: string; isTenchusatsu: boolean; isohou: GuestRelation[] };
  voidLabel: string;
  starLabel: StarLabel;
}) {
  return (
    <>
      <td className={bodyCell}>
        <PillarGlyph pillar={row.kanshi} />
      </td>
      <td className={bodyCell}>{starLabel(row.shusei)}</td>
      <td className={bodyCell}>{starLabel(row.jusei)}</td>
      <td className={bodyCell}>
        {row.isTenchusatsu ? <span className={voidBadge}>{voidLabel}</span> : <span className={muted}>—</span>}
      </td>
      <td className={bodyCell}>
        <RelationChips relations={row.isohou} />
      </td>
    </>
  );
}
