// Paths of the 相剋比和図's edges in drawing units (100 × 80). Kept apart from the drawing so the
// routes can be checked on their own.
import type { Point, SoukokuGraph } from '../../../engine';

export const DIAGRAM_WIDTH = 100;
export const DIAGRAM_HEIGHT = 80;
/** An edge starts this far past its first node's centre (the node radius and a gap). */
const START_GAP = 9;
/** …and stops this far before the second: 9 for a plain line, more to leave room for an arrowhead. */
const END_GAP_PLAIN = 9;
const END_GAP_ARROW = 11.2;
const HIWA_OFFSET = 0.9;
/** How far a day–year edge bows away from the other row, so it passes over the month node. */
const BOW = 14;

type Edge = SoukokuGraph['edges'][number];
type Node = SoukokuGraph['nodes'][number];

export interface EdgePath {
  edge: Edge;
  diagonal: boolean;
  /** One path for 相生 and 相剋; two parallel paths for 比和. */
  paths: string[];
}

const at = (node: Node): Point => ({ x: node.pos.x * DIAGRAM_WIDTH, y: node.pos.y * DIAGRAM_HEIGHT });
const n = (value: number) => Number(value.toFixed(3));

export function edgePath(edge: Edge, nodes: readonly Node[]): EdgePath {
  const from = at(nodes.find((node) => node.id === edge.from)!);
  const to = at(nodes.find((node) => node.id === edge.to)!);
  const length = Math.hypot(to.x - from.x, to.y - from.y);
  const u = { x: (to.x - from.x) / length, y: (to.y - from.y) / length };
  const normal = { x: -u.y, y: u.x };
  const hiwa = edge.kind === 'hiwa';
  const endGap = hiwa ? END_GAP_PLAIN : END_GAP_ARROW;
  const start = { x: from.x + u.x * START_GAP, y: from.y + u.y * START_GAP };
  const end = { x: to.x - u.x * endGap, y: to.y - u.y * endGap };
  const offsets = hiwa ? [HIWA_OFFSET, -HIWA_OFFSET] : [0];

  if (edge.route === 'skip') {
    // Upward on the stem row, downward on the branch row: away from the other row.
    const direction = from.y < DIAGRAM_HEIGHT / 2 ? -1 : 1;
    const lift = direction * (0.28 * BOW + 2);
    const control = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 + direction * BOW };
    return {
      edge,
      diagonal: false,
      paths: offsets.map(
        (o) =>
          `M ${n(start.x + normal.x * o)} ${n(start.y + lift + normal.y * o)} ` +
          `Q ${n(control.x + normal.x * o)} ${n(control.y + normal.y * o)} ` +
          `${n(end.x + normal.x * o)} ${n(end.y + lift + normal.y * o)}`,
      ),
    };
  }
  return {
    edge,
    diagonal: edge.route === 'diagonal',
    paths: offsets.map(
      (o) =>
        `M ${n(start.x + normal.x * o)} ${n(start.y + normal.y * o)} L ${n(end.x + normal.x * o)} ${n(end.y + normal.y * o)}`,
    ),
  };
}
