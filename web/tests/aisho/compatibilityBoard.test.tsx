import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { compareCharts } from '../../src/engine';
import { CompatibilityBoard } from '../../src/views/aisho/CompatibilityBoard';

const P = (index: number) => ({ index, kan: index % 10, shi: index % 12 });
const pillars = (year: number, month: number, day: number) => ({ year: P(year), month: P(month), day: P(day) });

describe('CompatibilityBoard', () => {
  it('colours a tick by whose pillar sits there, shared ticks in the shared colour', () => {
    const one = pillars(0, 12, 24);
    const two = pillars(24, 36, 48);
    const { container } = render(<CompatibilityBoard overlap={compareCharts(one, two, {}).uchuban} pillars1={one} pillars2={two} />);
    const colours = Object.fromEntries(
      [...container.querySelectorAll('g[data-index]')]
        .map((g) => [g.getAttribute('data-index'), g.querySelector('line')!.getAttribute('stroke')])
        .filter(([, stroke]) => stroke !== 'currentColor'),
    );
    expect(colours).toEqual({ '0': '#6366f1', '12': '#6366f1', '24': '#a855f7', '36': '#d97706', '48': '#d97706' });
  });

  it.each([
    ['two charts that do not meet', pillars(50, 30, 42), pillars(0, 1, 22), 0],
    ['identical charts', pillars(6, 18, 47), pillars(6, 18, 47), 3],
  ])('outlines the shared region only where there is one: %s', (_, one, two, points) => {
    const overlap = compareCharts(one, two, {}).uchuban;
    const { container } = render(<CompatibilityBoard overlap={overlap} pillars1={one} pillars2={two} label1="花子" label2="健一" />);
    const shared = container.querySelector('[data-shape="shared"]');
    expect(shared === null ? 0 : shared.getAttribute('d')!.split(/[ML]/).filter((s) => s.trim()).length).toBe(points);
    expect(container.querySelector('svg')!.getAttribute('aria-label')).toBe(
      `相性宇宙盤: 花子と健一の行動領域の重なり ${Math.round(overlap.overlapRatio * 100)}%`,
    );
  });
});
