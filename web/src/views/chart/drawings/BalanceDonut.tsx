// The five-phase balance as a donut: one slice per phase with a share label, the total in the hole.
import { DRAWING_BACKGROUND, phaseColor } from './colors';
import { pieSlices } from './pieSlices';

export const PHASE_ORDER = ['木', '火', '土', '金', '水'] as const;

interface BalanceDonutProps {
  /** Phase → value; a missing phase counts 0. */
  values: Partial<Record<string, number>>;
  centerLabel?: string;
  innerRadius?: number;
  emphasizeCenter?: boolean;
  className?: string;
}

export function BalanceDonut({
  values,
  centerLabel = '五行',
  innerRadius = 0.45,
  emphasizeCenter = false,
  className,
}: BalanceDonutProps) {
  const inner = Math.min(0.9, Math.max(0, innerRadius));
  const entries = PHASE_ORDER.map((key) => ({ key, value: values[key] ?? 0 }));
  const slices = pieSlices(entries, { labelRadius: (1 + inner) / 2 - 0.02 });
  const sum = entries.reduce((total, e) => total + (e.value > 0 ? e.value : 0), 0);
  const label = `五行バランス: ${entries.map((e) => `${e.key}${e.value}`).join(' ')}`;

  return (
    <svg viewBox="-1.1 -1.1 2.2 2.2" role="img" aria-label={label} className={className}>
      {slices.length === 0 ? (
        <text x={0} y={0} textAnchor="middle" dominantBaseline="middle" fontSize={0.1} opacity={0.6} fill="currentColor">
          データなし
        </text>
      ) : (
        <>
          {slices.map((slice) => (
            <path
              key={slice.key}
              d={slice.pathD}
              fill={phaseColor(slice.key)}
              fillOpacity={0.9}
              stroke="#ffffff"
              strokeWidth={0.015}
              strokeLinejoin="round"
            >
              <title>{`${slice.key}: ${slice.value}（${(slice.ratio * 100).toFixed(1)}%）`}</title>
            </path>
          ))}
          {inner > 0 && <circle cx={0} cy={0} r={inner} fill={DRAWING_BACKGROUND} />}
          {slices
            .filter((slice) => slice.ratio >= 0.05)
            .map((slice) => (
              <text
                key={slice.key}
                x={slice.labelPos.x}
                y={slice.labelPos.y}
                textAnchor="middle"
                dominantBaseline="middle"
                fontSize={0.08}
                fontWeight="bold"
                fill="#ffffff"
                stroke="rgba(15,23,42,0.55)"
                strokeWidth={0.012}
                paintOrder="stroke"
              >
                {`${slice.key} ${Math.round(slice.ratio * 100)}%`}
              </text>
            ))}
          <text
            x={0}
            y={emphasizeCenter ? -0.075 : -0.06}
            textAnchor="middle"
            dominantBaseline="middle"
            fontSize={emphasizeCenter ? 0.115 : 0.09}
            fill="currentColor"
          >
            {centerLabel}
          </text>
          <text
            x={0}
            y={emphasizeCenter ? 0.1 : 0.09}
            textAnchor="middle"
            dominantBaseline="middle"
            fontSize={emphasizeCenter ? 0.09 : 0.07}
            fontWeight={emphasizeCenter ? 'bold' : undefined}
            opacity={0.65}
            fill="currentColor"
          >
            {`計 ${sum}点`}
          </text>
        </>
      )}
    </svg>
  );
}
