// A bold label ringed in the drawing's background, so it stays readable where it crosses lines.
import type { ReactNode } from 'react';
import type { Point } from '../../../engine';

const CENTRED_BOLD = {
  textAnchor: 'middle',
  dominantBaseline: 'central',
  fontWeight: 'bold',
  paintOrder: 'stroke',
  strokeLinejoin: 'round',
} as const;

interface HaloTextProps {
  at: Point;
  fontSize: number;
  color: string;
  /** The background the halo is drawn in, and its width. */
  halo: string;
  haloWidth: number;
  children: ReactNode;
}

export function HaloText({ at, fontSize, color, halo, haloWidth, children }: HaloTextProps) {
  return (
    <text x={at.x} y={at.y} fontSize={fontSize} fill={color} stroke={halo} strokeWidth={haloWidth} {...CENTRED_BOLD}>
      {children}
    </text>
  );
}
