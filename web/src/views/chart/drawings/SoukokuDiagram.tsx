// 相剋比和図: the six characters of the 陰占 as phase-coloured nodes, joined by their 相生, 相剋 and
// 比和 relations.
import { useId } from 'react';
import { BRANCHES, STEMS, type SoukokuGraph } from '../../../engine';
import { phaseColor, RELATION_COLORS } from './colors';
import { DIAGRAM_HEIGHT, DIAGRAM_WIDTH, edgePath } from './relationEdges';

const PILLAR_CAPTION = { day: '日柱', month: '月柱', year: '年柱' } as const;

interface SoukokuDiagramProps {
  graph: SoukokuGraph;
  showDiagonal?: boolean;
  className?: string;
}

export function SoukokuDiagram({ graph, showDiagonal = false, className }: SoukokuDiagramProps) {
  const markerBase = useId().replace(/:/g, '');
  const marker = (kind: 'sousei' | 'soukoku') => `${markerBase}-${kind}`;
  const edges = graph.edges.filter((edge) => showDiagonal || edge.route !== 'diagonal').map((e) => edgePath(e, graph.nodes));

  return (
    <svg
      viewBox={`0 0 ${DIAGRAM_WIDTH} ${DIAGRAM_HEIGHT}`}
      role="img"
      aria-label="相剋比和図（陰占六字の五行関係）"
      className={className}
    >
      <defs>
        {(['sousei', 'soukoku'] as const).map((kind) => (
          <marker
            key={kind}
            id={marker(kind)}
            viewBox="0 0 8 8"
            refX={6.5}
            refY={4}
            markerWidth={5.5}
            markerHeight={5.5}
            markerUnits="userSpaceOnUse"
            orient="auto"
          >
            <path d="M 0.5 0.5 L 7.5 4 L 0.5 7.5 z" fill={RELATION_COLORS[kind]} />
          </marker>
        ))}
      </defs>
      {[
        ['天干', 0.28],
        ['地支', 0.72],
      ].map(([caption, y]) => (
        <text key={caption} x={2} y={(y as number) * DIAGRAM_HEIGHT + 1.5} fontSize={4} opacity={0.45} fill="currentColor">
          {caption}
        </text>
      ))}
      {edges.map(({ edge, diagonal, paths }) => {
        const hiwa = edge.kind === 'hiwa';
        return (
          <g key={`${edge.from}-${edge.to}`} data-edge={`${edge.from}>${edge.to}`} data-kind={edge.kind} data-route={edge.route}>
            {paths.map((d) => (
              <path
                key={d}
                d={d}
                fill="none"
                stroke={RELATION_COLORS[edge.kind]}
                strokeWidth={hiwa ? 0.7 : edge.kind === 'soukoku' ? 1.1 : 0.9}
                strokeOpacity={hiwa ? (diagonal ? 0.4 : 0.9) : diagonal ? 0.35 : 0.95}
                strokeDasharray={!hiwa && diagonal ? '2 1.6' : undefined}
                markerEnd={hiwa ? undefined : `url(#${marker(edge.kind as 'sousei' | 'soukoku')})`}
              />
            ))}
          </g>
        );
      })}
      {graph.nodes.map((node) => {
        const x = node.pos.x * DIAGRAM_WIDTH;
        const y = node.pos.y * DIAGRAM_HEIGHT;
        const glyph = node.layer === 'kan' ? STEMS[node.glyphIndex] : BRANCHES[node.glyphIndex];
        return (
          <g key={node.id} data-node={node.id}>
            {node.layer === 'kan' && (
              <text x={x} y={y - 12.5} textAnchor="middle" fontSize={4.2} fontWeight="bold" opacity={0.55} fill="currentColor">
                {PILLAR_CAPTION[node.pillar]}
              </text>
            )}
            <circle cx={x} cy={y} r={8} fill={phaseColor(node.gogyo)} stroke="#ffffff" strokeWidth={0.8} strokeOpacity={0.85} />
            <text x={x} y={y + 2.6} textAnchor="middle" fontSize={7.5} fontWeight="bold" fill="#ffffff">
              {glyph}
            </text>
            <text x={x + 9.2} y={y - 5.6} fontSize={3.4} opacity={0.6} fill="currentColor">
              {`${node.gogyo}${node.inyo === '陽' ? '＋' : '−'}`}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
