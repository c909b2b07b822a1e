// 十二親干法の家系図: four generations around the person, each member a disc in the phase colour
// of its stem; a gold ring marks a member whose stem appears in the chart.
import { STEMS, type FamilyStems } from '../../../engine';
import { DRAWING_BACKGROUND, GOLD, phaseColor } from './colors';

const ROW_Y = [12, 34, 56, 78, 100];
const COLUMN_X: Record<string, number> = {
  sofu: 48,
  sobo: 68,
  chichi: 48,
  haha: 68,
  kyodai: 10,
  shimai: 27,
  honnin: 58,
  haigusha: 78,
  musuko: 58,
  musume: 78,
  magoMusuko: 58,
  magoMusume: 78,
};
const COUPLES = [
  ['sofu', 'sobo', 0],
  ['chichi', 'haha', 1],
  ['honnin', 'haigusha', 2],
] as const;

const link = { stroke: 'currentColor', strokeWidth: 0.5, strokeOpacity: 0.45 } as const;

/** A vertical from the parent point down to the bar, the bar, and a drop to each child. */
function Descent({ x, y, childRow, children }: { x: number; y: number; childRow: number; children: string[] }) {
  const bar = ROW_Y[childRow]! - 12;
  const xs = children.map((id) => COLUMN_X[id]!);
  const left = Math.min(x, ...xs);
  const right = Math.max(x, ...xs);
  return (
    <g>
      <line x1={x} y1={y} x2={x} y2={bar} {...link} />
      <line x1={left} y1={bar} x2={right} y2={bar} {...link} />
      {xs.map((cx) => (
        <line key={cx} x1={cx} y1={bar} x2={cx} y2={ROW_Y[childRow]! - 6} {...link} />
      ))}
    </g>
  );
}

export function FamilyTree({ family, className }: { family: FamilyStems; className?: string }) {
  const grandchildrenFrom = family.gender === 'male' ? 'musuko' : 'musume';
  return (
    <svg viewBox="0 0 120 110" role="img" aria-label="十二親干法の家系図" className={className}>
      {COUPLES.map(([a, b, row]) => {
        const y = ROW_Y[row]!;
        return (
          <g key={a}>
            {[-0.9, 0.9].map((dy) => (
              <line key={dy} x1={COLUMN_X[a]! + 6} y1={y + dy} x2={COLUMN_X[b]! - 6} y2={y + dy} {...link} />
            ))}
          </g>
        );
      })}
      <Descent x={58} y={ROW_Y[0]! + 1} childRow={1} children={['chichi']} />
      <Descent x={58} y={ROW_Y[1]! + 1} childRow={2} children={['kyodai', 'shimai', 'honnin']} />
      <Descent x={68} y={ROW_Y[2]! + 1} childRow={3} children={['musuko', 'musume']} />
      <Descent
        x={COLUMN_X[grandchildrenFrom]!}
        y={ROW_Y[3]! + 6}
        childRow={4}
        children={['magoMusuko', 'magoMusume']}
      />
      {family.entries.map((entry) => {
        const x = COLUMN_X[entry.id]!;
        const y = ROW_Y[entry.generation]!;
        const self = entry.id === 'honnin';
        const present = !self && entry.presence.length > 0;
        return (
          <g key={entry.id} data-member={entry.id} data-present={present || undefined}>
            <text
              x={x}
              y={y - 8.6}
              textAnchor="middle"
              fontSize={3.5}
              fontWeight={self ? 900 : 'bold'}
              fill="currentColor"
              fillOpacity={self ? 1 : 0.75}
              // The descent lines run behind the labels; a halo keeps the names legible.
              stroke={DRAWING_BACKGROUND}
              strokeWidth={1.2}
              paintOrder="stroke"
              strokeLinejoin="round"
            >
              {entry.label}
            </text>
            {(present || self) && (
              <circle cx={x} cy={y} r={7.4} fill="none" stroke={self ? 'currentColor' : GOLD} strokeWidth={0.9} />
            )}
            <circle cx={x} cy={y} r={6} fill={phaseColor(entry.gogyo)} />
            <text x={x} y={y + 2.1} textAnchor="middle" fontSize={6} fontWeight="bold" fill="#ffffff">
              {STEMS[entry.kan]}
            </text>
            {present && (
              <text x={x + 5.4} y={y - 4.6} fontSize={3.4} fill={GOLD}>
                ◆
              </text>
            )}
          </g>
        );
      })}
    </svg>
  );
}
