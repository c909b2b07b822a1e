// The 宇宙盤: sixty pillars on a circle with the stem and branch rings, and the triangle of the
// year, month and day pillars.
import { pillarLabel, type ByPillar, type Pillar, type UchubanGeometry } from '../../../engine';
import { formatCoordinate } from './pieSlices';
import { labelPosition } from './boardLabels';
import { DRAWING_BACKGROUND } from './colors';
import { HaloText } from './HaloText';
import { SexagenaryRing } from './SexagenaryRing';

export const BOARD_COLORS: ByPillar<string> = { year: '#6366f1', month: '#10b981', day: '#f43f5e' };

const ORDER = ['year', 'month', 'day'] as const;
const PREFIX = { year: '年', month: '月', day: '日' } as const;

interface UchubanBoardProps {
  geometry: UchubanGeometry;
  pillars: ByPillar<Pillar>;
  colors?: Partial<ByPillar<string>>;
  showLabels?: boolean;
  className?: string;
}

export function UchubanBoard({ geometry, pillars, colors, showLabels = true, className }: UchubanBoardProps) {
  const color = { ...BOARD_COLORS, ...colors };
  // When two pillars share an index the first of year, month, day colours the tick.
  const owner = new Map<number, (typeof ORDER)[number]>();
  for (const key of ORDER) if (!owner.has(pillars[key].index)) owner.set(pillars[key].index, key);
  const tickColor = (index: number) => {
    const at = owner.get(index);
    return at ? color[at] : null;
  };
  const f = formatCoordinate;
  const { points, triangle } = geometry;
  const trianglePath = `M ${f(points.year.x)} ${f(points.year.y)} L ${f(points.month.x)} ${f(points.month.y)} L ${f(points.day.x)} ${f(points.day.y)} Z`;
  const label = `宇宙盤: 年柱${pillarLabel(pillars.year)}・月柱${pillarLabel(pillars.month)}・日柱${pillarLabel(pillars.day)}`;

  return (
    <svg viewBox="-1.24 -1.24 2.48 2.48" role="img" aria-label={label} className={className}>
      <circle r={1} fill="none" stroke="currentColor" strokeOpacity={0.25} strokeWidth={0.008} />
      <circle r={0.97} fill="none" stroke="currentColor" strokeOpacity={0.12} strokeWidth={0.004} />
      {showLabels && <circle r={1.105} fill="none" stroke="currentColor" strokeOpacity={0.08} strokeWidth={0.004} />}
      {[
        [-1, 0, 1, 0],
        [0, -1, 0, 1],
      ].map(([x1, y1, x2, y2]) => (
        <line
          key={`${x1}${y1}`}
          x1={x1}
          y1={y1}
          x2={x2}
          y2={y2}
          stroke="currentColor"
          strokeOpacity={0.16}
          strokeWidth={0.005}
          strokeDasharray="0.02 0.015"
        />
      ))}
      <SexagenaryRing colorOf={tickColor} showLabels={showLabels} />
      <path
        d={trianglePath}
        data-shape="triangle"
        fill={color.year}
        fillOpacity={0.16}
        stroke={color.year}
        strokeOpacity={0.85}
        strokeWidth={0.012}
        strokeLinejoin="round"
        style={{ transition: 'd 400ms ease' }}
      />
      {!triangle.isDegenerate && (
        <circle cx={triangle.centroid.x} cy={triangle.centroid.y} r={0.018} fill={color.year} fillOpacity={0.7} />
      )}
      {ORDER.map((key) => {
        const point = points[key];
        const text = `${PREFIX[key]} ${pillarLabel(pillars[key])}`;
        const at = labelPosition(point, text);
        return (
          <g key={key} data-pillar={key}>
            <line
              x1={point.x * 0.955}
              y1={point.y * 0.955}
              x2={at.x * 1.12}
              y2={at.y * 1.12}
              stroke={color[key]}
              strokeOpacity={0.35}
              strokeWidth={0.006}
            />
            <circle cx={point.x} cy={point.y} r={0.035} fill={color[key]} stroke={DRAWING_BACKGROUND} strokeWidth={0.01} />
            <HaloText at={at} fontSize={0.07} color={color[key]} halo={DRAWING_BACKGROUND} haloWidth={0.022}>
              {text}
            </HaloText>
          </g>
        );
      })}
    </svg>
  );
}
