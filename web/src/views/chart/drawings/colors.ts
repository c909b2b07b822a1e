// Colours shared by every chart drawing, its legend and the printed report.

/** One colour per phase; every diagram and legend uses exactly these. */
export const PHASE_COLORS: Readonly<Record<string, string>> = {
  木: '#16a34a',
  火: '#dc2626',
  土: '#d97706',
  金: '#94a3b8',
  水: '#1d4ed8',
};

export const phaseColor = (gogyo: string) => PHASE_COLORS[gogyo] ?? '#64748b';

/** 相生, 相剋 and 比和, in the relation drawing, the layer badges and their legends. */
export const RELATION_COLORS = {
  sousei: '#10b981',
  soukoku: '#f43f5e',
  hiwa: '#a8a29e',
} as const;

export type RelationKind = keyof typeof RELATION_COLORS;

/** The page background behind a drawing: halos and the donut's hole are painted in it. */
export const DRAWING_BACKGROUND = 'var(--drawing-bg, #ffffff)';

export const GOLD = '#d4a017';
