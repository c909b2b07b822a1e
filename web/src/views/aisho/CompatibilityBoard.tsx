// Both persons' 宇宙盤 triangles on one board, with the region they share.
import type { CSSProperties } from 'react';
import { pillarLabel, type ByPillar, type Pillar, type Point, type UchubanOverlap } from '../../engine';
import { labelPosition, pairBoardFit } from '../chart/drawings/boardLabels';
import { HaloText } from '../chart/drawings/HaloText';
import { SexagenaryRing } from '../chart/drawings/SexagenaryRing';
import { formatCoordinate as f } from '../chart/drawings/pieSlices';

export const PAIR_COLORS = { person1: '#6366f1', person2: '#d97706', shared: '#a855f7' } as const;

const ORDER = ['year', 'month', 'day'] as const;
const PREFIX = { year: '年', month: '月', day: '日' } as const;
const LABEL_HALO = 'var(--uchuban-label-halo, rgba(255, 255, 255, 0.9))';
// The second person's labels sit further in, so the two never cover each other.
const FIT = { person1: pairBoardFit(0.66), person2: pairBoardFit(0.46) };

interface CompatibilityBoardProps {
  overlap: UchubanOverlap;
  pillars1: ByPillar<Pillar>;
  pillars2: ByPillar<Pillar>;
  label1?: string;
  label2?: string;
  showLabels?: boolean;
  className?: string;
  style?: CSSProperties;
}

const polygonPath = (points: readonly Point[]) =>
  points.map((p, i) => `${i === 0 ? 'M' : 'L'} ${f(p.x)} ${f(p.y)}`).join(' ') + ' Z';

export function CompatibilityBoard({
  overlap,
  pillars1,
  pillars2,
  label1 = '本人',
  label2 = 'お相手',
  showLabels = true,
  className,
  style,
}: CompatibilityBoardProps) {
  const marked1 = new Set(ORDER.map((key) => pillars1[key].index));
  const marked2 = new Set(ORDER.map((key) => pillars2[key].index));
  const tickColor = (index: number) =>
    marked1.has(index) && marked2.has(index)
      ? PAIR_COLORS.shared
      : marked1.has(index)
        ? PAIR_COLORS.person1
        : marked2.has(index)
          ? PAIR_COLORS.person2
          : null;
  const persons = [
    { key: 'person1', color: PAIR_COLORS.person1, geometry: overlap.person1, pillars: pillars1, fit: FIT.person1 },
    { key: 'person2', color: PAIR_COLORS.person2, geometry: overlap.person2, pillars: pillars2, fit: FIT.person2 },
  ] as const;
  const label = `相性宇宙盤: ${label1}と${label2}の行動領域の重なり ${Math.round(overlap.overlapRatio * 100)}%`;

  return (
    <svg viewBox="-1.24 -1.24 2.48 2.48" role="img" aria-label={label} className={className} style={style}>
      <circle r={1} fill="none" stroke="currentColor" strokeOpacity={0.25} strokeWidth={0.008} />
      <circle r={0.97} fill="none" stroke="currentColor" strokeOpacity={0.12} strokeWidth={0.004} />
      <SexagenaryRing colorOf={tickColor} showLabels={showLabels} />
      {persons.map(({ key, color, geometry }) => (
        <path
          key={key}
          data-shape={key}
          d={polygonPath(ORDER.map((pillar) => geometry.points[pillar]))}
          fill={color}
          fillOpacity={0.4}
          stroke={color}
          strokeWidth={0.013}
          strokeLinejoin="round"
          // Multiply darkens the overlap on paper; on the dark theme it would turn it black, so there
          // the lighter blend shows the same overlap.
          className={key === 'person2' ? 'mix-blend-multiply dark:mix-blend-screen' : undefined}
          style={{ transition: 'd 400ms ease' }}
        />
      ))}
      {overlap.overlapPolygon.length >= 3 && (
        <path
          data-shape="shared"
          d={polygonPath(overlap.overlapPolygon)}
          fill="#ffffff"
          fillOpacity={0.28}
          stroke={PAIR_COLORS.shared}
          strokeWidth={0.012}
          strokeLinejoin="round"
          strokeDasharray="0.035 0.022"
        />
      )}
      {ORDER.map((pillar) =>
        persons.map(({ key, color, geometry, pillars, fit }) => {
          const point = geometry.points[pillar];
          const text = `${PREFIX[pillar]} ${pillarLabel(pillars[pillar])}`;
          const at = labelPosition(point, text, fit);
          return (
            <g key={`${key}-${pillar}`} data-person={key} data-pillar={pillar}>
              <circle cx={point.x} cy={point.y} r={0.03} fill={color} stroke="#ffffff" strokeWidth={0.009} />
              <HaloText at={at} fontSize={0.062} color={color} halo={LABEL_HALO} haloWidth={0.02}>
                {text}
              </HaloText>
            </g>
          );
        }),
      )}
    </svg>
  );
}
