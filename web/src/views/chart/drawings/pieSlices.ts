// Slices of a pie on the unit circle, clockwise from the top on screen (y grows downward).

export interface PieEntry {
  key: string;
  value: number;
}

export interface PieSlice extends PieEntry {
  ratio: number;
  startAngleDeg: number;
  endAngleDeg: number;
  midAngleDeg: number;
  pathD: string;
  labelPos: { x: number; y: number };
}

const FULL_CIRCLE = 'M 0 -1 A 1 1 0 1 1 0 1 A 1 1 0 1 1 0 -1 Z';

/** Five decimals, no trailing zeros or point; anything below 1e-12 prints as 0. */
export function formatCoordinate(value: number): string {
  if (Math.abs(value) < 1e-12) return '0';
  const text = value.toFixed(5).replace(/0+$/, '').replace(/\.$/, '');
  return text === '-0' ? '0' : text;
}

const radians = (deg: number) => (deg * Math.PI) / 180;

export function pieSlices(
  entries: readonly PieEntry[],
  { startAngleDeg = -90, labelRadius = 0.62 }: { startAngleDeg?: number; labelRadius?: number } = {},
): PieSlice[] {
  const kept = entries.filter((e) => e.value > 0);
  const total = kept.reduce((sum, e) => sum + e.value, 0);
  if (total <= 0) return [];
  let cursor = startAngleDeg;
  return kept.map(({ key, value }) => {
    const ratio = value / total;
    const sweep = 360 * ratio;
    const start = cursor;
    const end = cursor + sweep;
    const mid = cursor + sweep / 2;
    cursor = end;
    const f = formatCoordinate;
    const pathD =
      ratio > 0.99999
        ? FULL_CIRCLE
        : `M 0 0 L ${f(Math.cos(radians(start)))} ${f(Math.sin(radians(start)))} ` +
          `A 1 1 0 ${sweep > 180 ? 1 : 0} 1 ${f(Math.cos(radians(end)))} ${f(Math.sin(radians(end)))} Z`;
    return {
      key,
      value,
      ratio,
      startAngleDeg: start,
      endAngleDeg: end,
      midAngleDeg: mid,
      pathD,
      labelPos: { x: Math.cos(radians(mid)) * labelRadius, y: Math.sin(radians(mid)) * labelRadius },
    };
  });
}
