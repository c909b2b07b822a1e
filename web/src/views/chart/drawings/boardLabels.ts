// Where the board writes a pillar's label: inside the ring, pulled in further where the text is
// wide, so a label never runs over the stem and branch rings.
import type { Point } from '../../../engine';

export interface LabelFit {
  /** Board units per character. */
  charWidth: number;
  /** Allowance for the text height, per unit of |y|. */
  heightAllowance: number;
  /** Fixed inset from the ring (dot radius and a margin). */
  inset: number;
  /** Largest scale: the label never sits further out than this. */
  limit: number;
}

export const SINGLE_BOARD_FIT: LabelFit = { charWidth: 0.07, heightAllowance: 0.0434, inset: 0.035 + 0.045, limit: 0.62 };

/** Two-person board: narrower characters; the second person's labels sit on an inner radius. */
export const pairBoardFit = (limit: number): LabelFit => ({
  charWidth: 0.062,
  heightAllowance: 0.03844,
  inset: 0.03 + 0.04,
  limit,
});

export function labelScale(point: Point, characters: number, fit: LabelFit = SINGLE_BOARD_FIT): number {
  const halfWidth = (fit.charWidth * characters) / 2;
  return Math.min(fit.limit, 1 - (halfWidth * Math.abs(point.x) + fit.heightAllowance * Math.abs(point.y) + fit.inset));
}

export function labelPosition(point: Point, label: string, fit: LabelFit = SINGLE_BOARD_FIT): Point {
  const s = labelScale(point, [...label].length, fit);
  return { x: point.x * s, y: point.y * s };
}

/** Board angle of a cycle index: 甲子 at the top, clockwise on screen, 6° a step. */
export const boardAngle = (index: number) => (((index % 60) + 60) % 60) * 6 - 90;

export const onCircle = (angleDeg: number, radius = 1): Point => ({
  x: Math.cos((angleDeg * Math.PI) / 180) * radius,
  y: Math.sin((angleDeg * Math.PI) / 180) * radius,
});
