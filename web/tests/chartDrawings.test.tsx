import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { computeBundle, soukokuGraph, type ChartInput, type Meishiki } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { BalanceDonut } from '../src/views/chart/drawings/BalanceDonut';
import { labelPosition, labelScale, pairBoardFit } from '../src/views/chart/drawings/boardLabels';
import { FamilyTree } from '../src/views/chart/drawings/FamilyTree';
import { LayerDiagram } from '../src/views/chart/drawings/LayerDiagram';
import { pieSlices } from '../src/views/chart/drawings/pieSlices';
import { SoukokuDiagram } from '../src/views/chart/drawings/SoukokuDiagram';
import { familyStems } from '../src/engine';

const chartOf = (date: ChartInput['date'], gender: ChartInput['gender'] = 'female'): Meishiki =>
  computeBundle({ ...DEFAULT_INPUT, date, gender }, 'takao-standard', {}, 'standard', 2025).bundle!.meishiki;
const DEFAULT_CHART = chartOf({ year: 1990, month: 6, day: 15 });

/** Every number of an SVG path, as [x, y] pairs. */
const pointsOf = (d: string) => {
  const numbers = d.match(/-?\d+(\.\d+)?/g)!.map(Number);
  return numbers.flatMap((_, i) => (i % 2 === 0 ? [[numbers[i]!, numbers[i + 1]!]] : []));
};

describe('board label placement', () => {
  it.each<[string, { x: number; y: number }, number, number]>([
    // Four characters never reach the limit: the labels of a single board sit on radius 0.62.
    ['four characters at the top', { x: 0, y: -1 }, 4, 0.62],
    ['four characters at the right', { x: 1, y: 0 }, 4, 0.62],
    // 1 − (0.42·1 + 0 + 0.08) = 0.5: a wide label is pulled in at the sides…
    ['twelve characters at the right', { x: 1, y: 0 }, 12, 0.5],
    // …but not at the top, where only its height counts: 1 − (0.0434 + 0.08) > 0.62.
    ['twelve characters at the bottom', { x: 0, y: 1 }, 12, 0.62],
    // 1 − (0.56·0.6 + 0.0434·0.8 + 0.08) = 0.54928
    ['sixteen characters at (0.6, 0.8)', { x: 0.6, y: 0.8 }, 16, 0.54928],
  ])('%s', (_, point, characters, scale) => {
    expect(labelScale(point, characters)).toBeCloseTo(scale, 6);
  });

  it('keeps the second person of a pair board on its inner radius', () => {
    expect(labelScale({ x: 1, y: 0 }, 4, pairBoardFit(0.46))).toBeCloseTo(0.46, 6);
    // 1 − (0.062·7·1 + 0.07) = 0.496 beats the first person's limit of 0.66.
    expect(labelScale({ x: 1, y: 0 }, 14, pairBoardFit(0.66))).toBeCloseTo(0.496, 6);
    expect(labelPosition({ x: -0.6, y: 0.8 }, '月 壬午')).toEqual({ x: -0.6 * 0.62, y: 0.8 * 0.62 });
  });
});

describe('pie slices', () => {
  it('draws two halves clockwise from the top, and a large arc for the bigger of two', () => {
    expect(pieSlices([{ key: 'a', value: 1 }, { key: 'b', value: 1 }]).map((s) => s.pathD)).toEqual([
      'M 0 0 L 0 -1 A 1 1 0 0 1 0 1 Z',
      'M 0 0 L 0 1 A 1 1 0 0 1 0 -1 Z',
    ]);
    const [big, small] = pieSlices([{ key: 'a', value: 3 }, { key: 'b', value: 1 }]);
    expect(big!.pathD).toBe('M 0 0 L 0 -1 A 1 1 0 1 1 -1 0 Z');
    expect(small!.pathD).toBe('M 0 0 L -1 0 A 1 1 0 0 1 0 -1 Z');
    expect(small!.labelPos.x).toBeCloseTo(Math.cos((-135 * Math.PI) / 180) * 0.62, 9);
  });

  it('drops empty entries and gives nothing for a zero total', () => {
    expect(pieSlices([{ key: 'a', value: 0 }, { key: 'b', value: -2 }])).toEqual([]);
    expect(pieSlices([{ key: 'a', value: 0 }, { key: 'b', value: 5 }]).map((s) => [s.key, s.pathD])).toEqual([
      ['b', 'M 0 -1 A 1 1 0 1 1 0 1 A 1 1 0 1 1 0 -1 Z'],
    ]);
  });
});

describe('balance donut', () => {
  const labels = (container: HTMLElement) => [...container.querySelectorAll('text')].map((t) => t.textContent);

  it('labels slices of at least 5 %, keeps a tooltip on every slice and shows the sum', () => {
    const { container } = render(<BalanceDonut values={{ 木: 2, 火: 0, 土: 50, 金: 33, 水: 17 }} />);
    expect(container.querySelector('svg')!.getAttribute('aria-label')).toBe('五行バランス: 木2 火0 土50 金33 水17');
    expect([...container.querySelectorAll('path title')].map((t) => t.textContent)).toEqual([
      '木: 2（2.0%）',
      '土: 50（49.0%）',
      '金: 33（32.4%）',
      '水: 17（16.7%）',
    ]);
    expect(labels(container)).toEqual(['土 49%', '金 32%', '水 17%', '五行', '計 102点']);
  });

  it('draws one full circle for a single phase and only データなし for nothing', () => {
    const single = render(<BalanceDonut values={{ 金: 40 }} centerLabel="エネルギー" />);
    expect([...single.container.querySelectorAll('path')].map((p) => p.getAttribute('d'))).toEqual([
      'M 0 -1 A 1 1 0 1 1 0 1 A 1 1 0 1 1 0 -1 Z',
    ]);
    expect(labels(single.container)).toEqual(['金 100%', 'エネルギー', '計 40点']);
    const empty = render(<BalanceDonut values={{}} />);
    expect(labels(empty.container)).toEqual(['データなし']);
    expect(empty.container.querySelectorAll('path')).toHaveLength(0);
  });
});

describe('相剋比和図', () => {
  const edgesOf = (container: HTMLElement) =>
    [...container.querySelectorAll('[data-edge]')].map((g) => ({
      edge: g.getAttribute('data-edge'),
      kind: g.getAttribute('data-kind'),
      paths: [...g.querySelectorAll('path')],
    }));

  it('shows the nine same-row and same-pillar edges, and fifteen with the diagonals', () => {
    const graph = soukokuGraph(DEFAULT_CHART.insen);
    expect(edgesOf(render(<SoukokuDiagram graph={graph} />).container)).toHaveLength(9);
    const all = edgesOf(render(<SoukokuDiagram graph={graph} showDiagonal />).container);
    expect(all).toHaveLength(15);
    for (const { kind, paths } of all) {
      // 比和 is two lines without an arrow; 相生 and 相剋 one line ending in their own arrowhead.
      expect(paths).toHaveLength(kind === 'hiwa' ? 2 : 1);
      for (const path of paths) expect(path.getAttribute('marker-end') ?? '').toContain(kind === 'hiwa' ? '' : kind);
      if (kind === 'hiwa') for (const path of paths) expect(path.hasAttribute('marker-end')).toBe(false);
    }
  });

  // The default chart has 辛 (day) and 庚 (year), both 金: a 比和 between pillars that are not
  // neighbours. Drawn straight it would run through the month stem 壬 and read as 比和 with it.
  it('bows a 比和 between day and year over the month node, like the other skip edges', () => {
    const { container } = render(<SoukokuDiagram graph={soukokuGraph(DEFAULT_CHART.insen)} />);
    const edges = edgesOf(container);
    const hiwaSkip = edges.find((e) => e.edge === 'day-kan>year-kan')!;
    expect(hiwaSkip.kind).toBe('hiwa');
    expect(hiwaSkip.paths).toHaveLength(2);
    const stemRow = 0.28 * 80;
    for (const path of hiwaSkip.paths) {
      const d = path.getAttribute('d')!;
      expect(d).toMatch(/^M [\d.-]+ [\d.-]+ Q /);
      // Every point lies above the stem row: the curve clears the month node (radius 8).
      for (const [, y] of pointsOf(d)) expect(y).toBeLessThan(stemRow - 5);
    }
    const [upper, lower] = hiwaSkip.paths.map((p) => pointsOf(p.getAttribute('d')!));
    expect(upper!.map(([, y], i) => Math.abs(y - lower![i]![1])).every((gap) => Math.abs(gap - 1.8) < 1e-6)).toBe(true);

    // The branch row's skip edge (亥 controls 午) bows the other way, below its row.
    const branchSkip = edges.find((e) => e.edge === 'day-shi>year-shi')!;
    expect(branchSkip.kind).toBe('soukoku');
    for (const [, y] of pointsOf(branchSkip.paths[0]!.getAttribute('d')!)) expect(y).toBeGreaterThan(0.72 * 80 + 5);
  });
});

describe('立体陰占図', () => {
  const layer = (meishiki: Meishiki) => render(<LayerDiagram insen={meishiki.insen} />).container;

  it('badges each pillar with its heaven–earth relation and rings only the selected hidden stem', () => {
    const container = layer(DEFAULT_CHART);
    const badges = [...container.querySelectorAll('[data-pillar]')].map((g) => [
      g.getAttribute('data-pillar'),
      g.querySelector('[data-badge]')!.textContent,
      [...g.querySelectorAll('[data-hidden]')].map((h) => `${h.getAttribute('data-hidden')}${h.hasAttribute('data-selected') ? '◎' : ''}`),
    ]);
    expect(badges).toEqual([
      ['day', '生', ['甲◎', '壬']],
      ['month', '剋', ['己◎', '丁']],
      ['year', '剋', ['己◎', '丁']],
    ]);
    // The ring is the only unfilled circle of the hidden layer.
    expect(container.querySelectorAll('[data-hidden] circle[fill="none"]')).toHaveLength(3);
  });
});

describe('family tree', () => {
  it('rings the members present in the chart and hangs the grandchildren from the right child', () => {
    for (const gender of ['female', 'male'] as const) {
      const family = familyStems(chartOf({ year: 1990, month: 6, day: 15 }, gender));
      const { container } = render(<FamilyTree family={family} />);
      const present = [...container.querySelectorAll('[data-present]')].map((g) => g.getAttribute('data-member'));
      expect(present).toHaveLength(family.presentCount);
      // The drop to the grandchildren starts at the bottom of 息子 (x 58) or of 娘 (x 78).
      const from = gender === 'male' ? 58 : 78;
      const drops = [...container.querySelectorAll('line')].filter(
        (l) => l.getAttribute('y1') === String(78 + 6) && l.getAttribute('x1') === String(from),
      );
      expect(drops).toHaveLength(1);
    }
  });
});
