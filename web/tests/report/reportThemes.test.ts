import { describe, expect, it } from 'vitest';
import { BOARD_PAPER_COLORS, REPORT_THEMES } from '../../src/report/reportStyles';

// Relative luminance and contrast ratio as the accessibility guidelines define them.
const luminance = (hex: string) => {
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
    .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
const contrast = (a: string, b: string) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

describe('report themes', () => {
  // The board's labels and lines are drawn in these colours straight onto the sheet's sky, which
  // runs through every stop of its gradient.
  it.each(REPORT_THEMES.map((t) => [t.id, t] as const))('%s: the 宇宙盤 pillar colours stand out from every shade of the sheet', (_, t) => {
    const shades = [t.fill, ...(t.gradient.match(/#[0-9a-f]{6}/gi) ?? [])];
    const board = t.board ?? BOARD_PAPER_COLORS;
    for (const pillar of ['year', 'month', 'day'] as const)
      for (const shade of shades) expect(contrast(board[pillar], shade), `${pillar} ${board[pillar]} on ${shade}`).toBeGreaterThanOrEqual(3);
  });
});
