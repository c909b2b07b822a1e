// The sixty-tick rim of a cosmic board: a tick per kanshi with its stem and branch outside, the
// ticks a chart stands on drawn bold in their pillar's colour.
import { BRANCHES, STEMS } from '../../../engine';
import { boardAngle, onCircle } from './boardLabels';

const STEM_RING = 1.06;
const BRANCH_RING = 1.155;

interface SexagenaryRingProps {
  /** The colour of a tick a chart stands on; null for every other tick. */
  colorOf(index: number): string | null;
  showLabels: boolean;
}

export function SexagenaryRing({ colorOf, showLabels }: SexagenaryRingProps) {
  return Array.from({ length: 60 }, (_, index) => {
    const angle = boardAngle(index);
    const inner = onCircle(angle, 0.97);
    const outer = onCircle(angle, 1);
    const color = colorOf(index);
    const stem = onCircle(angle, STEM_RING);
    const branch = onCircle(angle, BRANCH_RING);
    const glyph = { textAnchor: 'middle', dominantBaseline: 'central', fill: color ?? 'currentColor', fontWeight: color ? 'bold' : undefined } as const;
    return (
      <g key={index} data-index={index}>
        <line
          x1={inner.x}
          y1={inner.y}
          x2={outer.x}
          y2={outer.y}
          stroke={color ?? 'currentColor'}
          strokeOpacity={color ? 0.95 : 0.3}
          strokeWidth={color ? 0.014 : 0.005}
        />
        {showLabels && (
          <>
            <text x={stem.x} y={stem.y} fontSize={0.052} fillOpacity={color ? 1 : 0.4} {...glyph}>
              {STEMS[index % 10]}
            </text>
            <text x={branch.x} y={branch.y} fontSize={0.064} fillOpacity={color ? 1 : 0.55} {...glyph}>
              {BRANCHES[index % 12]}
            </text>
          </>
        )}
      </g>
    );
  });
}
