// 立体陰占図: heaven (stems), earth (branches) and the hidden stems as three layers, with the
// heaven–earth relation of each pillar as a badge and the selected hidden stem ringed.
import { branchInfo, phaseRelation, stemInfo, type Insen, type SymbolInfo } from '../../../engine';
import { phaseColor, RELATION_COLORS } from './colors';

const COLUMNS = [
  ['day', '日柱', 32.5],
  ['month', '月柱', 53.5],
  ['year', '年柱', 74.5],
] as const;

const BADGE = { sousei: '生', soukoku: '剋', hiwa: '比' } as const;

const plane = (t: number) => `12,${t + 6} 84,${t + 6} 97,${t - 2} 25,${t - 2}`;

/** A stem or branch as a disc in its phase's colour, with its phase noted at the upper right. */
function PhaseDisc({ x, y, symbol, note }: { x: number; y: number; symbol: SymbolInfo; note: string }) {
  return (
    <>
      <circle cx={x} cy={y} r={6} fill={phaseColor(symbol.gogyo)} stroke="#ffffff" strokeWidth={0.7} strokeOpacity={0.85} />
      <text x={x} y={y + 2.2} textAnchor="middle" fontSize={6} fontWeight="bold" fill="#ffffff">
        {symbol.name}
      </text>
      <text x={x + 7} y={y - 4} fontSize={3.2} opacity={0.6} fill="currentColor">
        {note}
      </text>
    </>
  );
}

export function LayerDiagram({ insen, className }: { insen: Insen; className?: string }) {
  return (
    <svg viewBox="0 0 113 96" role="img" aria-label="立体陰占図（天・地・蔵の三層構造）" className={className}>
      {[22, 56].map((t) => (
        <polygon
          key={t}
          points={plane(t)}
          fill="currentColor"
          fillOpacity={0.06}
          stroke="currentColor"
          strokeOpacity={0.3}
          strokeWidth={0.4}
        />
      ))}
      {[
        ['天', 24],
        ['地', 58],
        ['蔵', 78],
      ].map(([caption, y]) => (
        <text key={caption} x={4} y={y} fontSize={4.5} fontWeight="bold" opacity={0.5} fill="currentColor">
          {caption}
        </text>
      ))}
      {COLUMNS.map(([pillar, heading, x]) => {
        const stem = stemInfo(insen.pillars[pillar].kan);
        const branch = branchInfo(insen.pillars[pillar].shi);
        const relation = phaseRelation(stem.phase, branch.phase).kind;
        const badgeColor = RELATION_COLORS[relation];
        const hidden = insen.nijuhachigen[pillar];
        const selected = insen.zokan[pillar];
        return (
          <g key={pillar} data-pillar={pillar}>
            <text x={x} y={12} textAnchor="middle" fontSize={4.2} fontWeight="bold" opacity={0.55} fill="currentColor">
              {heading}
            </text>
            <PhaseDisc x={x} y={25} symbol={stem} note={`${stem.gogyo}${stem.inyo === '陽' ? '＋' : '−'}`} />
            <PhaseDisc x={x} y={59} symbol={branch} note={branch.gogyo} />
            <g data-badge={relation}>
              <line
                x1={x}
                y1={31}
                x2={x}
                y2={53}
                stroke={badgeColor}
                strokeWidth={0.8}
                strokeDasharray="2 1.6"
                strokeOpacity={0.8}
              />
              <circle cx={x} cy={42} r={3.6} fill={badgeColor} />
              <text x={x} y={43.5} textAnchor="middle" fontSize={4} fontWeight="bold" fill="#ffffff">
                {BADGE[relation]}
              </text>
            </g>
            {hidden.map((kan, n) => {
              const y = 72 + 8.5 * n;
              const info = stemInfo(kan);
              const isSelected = kan === selected;
              return (
                <g key={n} data-hidden={info.name} data-selected={isSelected || undefined}>
                  <line
                    x1={x}
                    y1={n === 0 ? 65 : y - 8.5 + 3.2}
                    x2={x}
                    y2={y - 3.2}
                    stroke="currentColor"
                    strokeWidth={0.3}
                    strokeOpacity={0.25}
                  />
                  <circle cx={x} cy={y} r={3.2} fill={phaseColor(info.gogyo)} fillOpacity={isSelected ? 1 : 0.55} />
                  <text x={x} y={y + 1.3} textAnchor="middle" fontSize={3.6} fontWeight="bold" fill="#ffffff">
                    {info.name}
                  </text>
                  {isSelected && (
                    <>
                      <circle cx={x} cy={y} r={4.6} fill="none" stroke={phaseColor(info.gogyo)} strokeWidth={0.6} />
                      <text x={x + 6} y={y + 1.1} fontSize={3} opacity={0.6} fill="currentColor">
                        選出
                      </text>
                    </>
                  )}
                </g>
              );
            })}
          </g>
        );
      })}
    </svg>
  );
}
