import { act, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { computeBundle, uchubanGeometry, type ChartBundle, type ChartInput } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { usePreferencesStore } from '../src/storage/preferencesStore';
import { scoreShade, GraphTab } from '../src/views/chart/GraphTab';
import { KakeiTab } from '../src/views/chart/KakeiTab';
import { MeishikiTab } from '../src/views/chart/MeishikiTab';
import { UchubanTab } from '../src/views/chart/UchubanTab';
import { ZukaiTab } from '../src/views/chart/ZukaiTab';

const bundleOf = (date: ChartInput['date'], gender: ChartInput['gender'] = 'female'): ChartBundle =>
  computeBundle({ ...DEFAULT_INPUT, date, gender }, 'takao-standard', {}, 'standard', 2025).bundle!;
const DEFAULT_BUNDLE = bundleOf({ year: 1990, month: 6, day: 15 });

// A chart with no special pattern.
const NO_PATTERN_DATE = { year: 1985, month: 1, day: 1 };
const GUARDIAN_CASES: [string, ChartInput['date'], string[]][] = [
  // 甲 and 壬 stand as heavenly stems: one warning line each.
  ['1985-01-03', { year: 1985, month: 1, day: 3 }, ['第一守護神戊✦ 蔵干に内蔵', '第二守護神丙✦ 宿命に透干', '忌神甲・壬⚠ 甲 が宿命に透干⚠ 壬 が宿命に透干']],
  ['1985-01-04', { year: 1985, month: 1, day: 4 }, ['第一守護神丙✦ 宿命に透干', '第二守護神辛命式に無し', '忌神壬・丁命式内に忌神なし']],
];

const text = (node: Element) => node.textContent ?? '';
const rename = (pairs: Record<string, string>) =>
  act(() => {
    for (const [key, label] of Object.entries(pairs)) usePreferencesStore.getState().setLabelOverride(key, label);
  });

beforeEach(() => {
  act(() => usePreferencesStore.getState().resetLabelOverrides());
});

describe('人体星図', () => {
  const cells = () =>
    [...screen.getByRole('table', { name: '人体星図' }).querySelectorAll('tr')].map((row) =>
      [...row.children].map((cell) => [...cell.children].map(text).join('|')),
    );

  it('fills the body grid row by row, with the energies of the subordinate stars', () => {
    render(<MeishikiTab meishiki={DEFAULT_BUNDLE.meishiki} />);
    expect(cells()).toEqual([
      ['', '頭・年干|石門星', '初年期・年支|天胡星|エネルギー 4点'],
      ['左手・日支蔵干|司禄星', '胸・中心星|龍高星', '右手・年支蔵干|龍高星'],
      ['中年期・日支|天恍星|エネルギー 7点', '腹・月干|調舒星', '晩年期・月支|天胡星|エネルギー 4点'],
    ]);
    const kinds = [...document.querySelectorAll('[data-cell]')].map((c) => c.getAttribute('data-cell'));
    expect(kinds.filter((k) => k === 'center')).toHaveLength(1);
    expect(kinds.filter((k) => k === 'jusei')).toHaveLength(3);
  });

  it('shows the reader’s names for the centre term and for stars, in every position', () => {
    render(<MeishikiTab meishiki={DEFAULT_BUNDLE.meishiki} />);
    rename({ centerStar: '主星', 'star:龍高星': '知恵星', 'star:天胡星': '病星' });
    expect(cells()[1]).toEqual(['左手・日支蔵干|司禄星', '胸・主星|知恵星', '右手・年支蔵干|知恵星']);
    expect(cells()[0]![2]).toBe('初年期・年支|病星|エネルギー 4点');
  });
});

describe('格法・局法 and 守護神', () => {
  const cards = () => [...document.querySelectorAll('[data-pattern]')].map((c) => c.textContent);

  it.each<[string, ChartInput['date'], string[]]>([
    ['従生格', { year: 1950, month: 2, day: 4 }, ['jusei-kaku']],
    ['従財格', { year: 1950, month: 1, day: 30 }, ['juzai-kaku']],
    ['芳順局 and 推逆局 in order', { year: 1950, month: 5, day: 23 }, ['houjun-kyoku', 'suigyaku-kyoku']],
  ])('one card per pattern: %s', (_, date, ids) => {
    render(<MeishikiTab meishiki={bundleOf(date).meishiki} />);
    expect([...document.querySelectorAll('[data-pattern]')].map((c) => c.getAttribute('data-pattern'))).toEqual(ids);
    expect(screen.queryByText('特別な格・局：なし（通常命式）')).toBeNull();
    for (const [i, id] of ids.entries()) expect(cards()[i]).toMatch(id.endsWith('kaku') ? /^格法/ : /^局法/);
  });

  it('says so when the chart has no pattern', () => {
    render(<MeishikiTab meishiki={bundleOf(NO_PATTERN_DATE).meishiki} />);
    expect(document.querySelectorAll('[data-pattern]')).toHaveLength(0);
    expect(screen.getByText('特別な格・局：なし（通常命式）')).toBeTruthy();
  });

  it('renames the chip and the stars named inside a description', () => {
    render(<MeishikiTab meishiki={DEFAULT_BUNDLE.meishiki} />);
    expect(cards()).toHaveLength(1);
    expect(cards()[0]).toContain('水性の星（龍高・玉堂）');
    rename({ kyokuho: '局', 'star:龍高星': '知恵星' });
    expect(cards()[0]).toMatch(/^局推逆局/);
    expect(cards()[0]).toContain('水性の星（知恵星・玉堂）');
  });

  it.each<[string, ChartInput['date'], string[]]>([
    ['the default chart', { year: 1990, month: 6, day: 15 }, ['第一守護神壬✦ 宿命に透干', '第二守護神己✦ 蔵干に内蔵', '忌神戊・乙命式内に忌神なし']],
    ...GUARDIAN_CASES,
  ])('guardian cards of %s', (_, date, expected) => {
    render(<MeishikiTab meishiki={bundleOf(date).meishiki} />);
    expect(['primary', 'secondary', 'imigami'].map((k) => document.querySelector(`[data-guardian="${k}"]`)!.textContent)).toEqual(
      expected,
    );
  });
});

describe('天中殺 with the reader’s term', () => {
  it('renames the badges and the summary of a chart void in year and month', () => {
    render(<MeishikiTab meishiki={bundleOf({ year: 1976, month: 4, day: 20 }).meishiki} />);
    rename({ tenchusatsu: '空亡' });
    const headers = [...document.querySelectorAll('thead th')].map(text);
    expect(headers).toEqual(['項目', '日柱', '月柱空亡', '年柱空亡']);
    const summary = Object.fromEntries([...document.querySelectorAll('dl > div')].map((d) => [text(d.firstElementChild!), text(d.lastElementChild!)]));
    expect(summary['空亡']).toBe('辰巳空亡');
    expect(summary['宿命天中殺']).toBe('生年中殺・生月中殺');
  });
});

describe('宇宙盤 tab', () => {
  const measures = () =>
    Object.fromEntries([...document.querySelectorAll('dl > div')].map((d) => [text(d.querySelector('dt')!), text(d.querySelector('dd')!)]));

  it('draws the board with its triangle and the four measures', () => {
    render(<UchubanTab bundle={DEFAULT_BUNDLE} />);
    const board = screen.getByRole('img', { name: '宇宙盤: 年柱庚午・月柱壬午・日柱辛亥' });
    expect(board.querySelector('[data-shape="triangle"]')).toBeTruthy();
    expect(measures()).toEqual({ 面積: '0.985', 面積比: '75.8%', 周長: '4.850', 重心の偏り: '0.301' });
    expect(screen.queryByText(/退化/)).toBeNull();
    // Labels sit on radius 0.62 along their pillar's direction.
    const day = board.querySelector('[data-pillar="day"] text')!;
    const { day: point } = DEFAULT_BUNDLE.uchuban.points;
    expect(Number(day.getAttribute('x'))).toBeCloseTo(point.x * 0.62, 9);
    expect(Number(day.getAttribute('y'))).toBeCloseTo(point.y * 0.62, 9);
    expect(text(day)).toBe('日 辛亥');
  });

  it('warns about a degenerate triangle and leaves out the centroid', () => {
    const pillars = { year: { index: 0, kan: 0, shi: 0 }, month: { index: 0, kan: 0, shi: 0 }, day: { index: 30, kan: 0, shi: 6 } };
    const bundle = { ...DEFAULT_BUNDLE, uchuban: uchubanGeometry(pillars), meishiki: { ...DEFAULT_BUNDLE.meishiki, insen: { ...DEFAULT_BUNDLE.meishiki.insen, pillars } } };
    render(<UchubanTab bundle={bundle} />);
    expect(measures()).toEqual({ 面積: '0.000', 面積比: '0.0%', 周長: '4.000', 重心の偏り: '0.333' });
    expect(screen.getByText('⚠ 同一干支の柱があるため三角形は退化しています（面積0）。')).toBeTruthy();
    expect(document.querySelectorAll('svg circle[r="0.018"]')).toHaveLength(0);
  });

  it('heads the tab with the reader’s name for the board', () => {
    render(<UchubanTab bundle={DEFAULT_BUNDLE} />);
    rename({ uchuban: '行動盤' });
    expect(screen.getByRole('heading').textContent).toBe('行動盤');
  });
});

describe('図解 tab', () => {
  it('keeps the legend counts when the diagonal edges are shown', () => {
    render(<ZukaiTab insen={DEFAULT_BUNDLE.meishiki.insen} />);
    const legend = () => [...document.querySelectorAll('[data-legend]')].map(text);
    const expected = ['相生（生じる→受ける）3', '相剋（剋す→受ける）4', '比和（同じ五行）2'];
    expect(legend()).toEqual(expected);
    const box = screen.getByLabelText('斜めの関係（異柱の干-支）も表示する') as HTMLInputElement;
    expect(box.checked).toBe(false);
    expect(document.querySelectorAll('[data-edge]')).toHaveLength(9);
    act(() => box.click());
    expect(document.querySelectorAll('[data-edge]')).toHaveLength(15);
    expect(legend()).toEqual(expected);
  });
});

describe('グラフ tab', () => {
  it.each<[number, string]>([
    [12, 'strong'],
    [11, 'strong'],
    [10, 'light'],
    [9, 'light'],
    [8, 'neutral'],
    [5, 'neutral'],
    [4, 'faint'],
    [0, 'faint'],
  ])('shades a score of %i as %s', (points, shade) => {
    expect(scoreShade(points)).toBe(shade);
  });

  it('tabulates the default chart with its shading, footer and tiles', () => {
    const { meishiki } = DEFAULT_BUNDLE;
    render(<GraphTab suuriho={meishiki.suuriho} insen={meishiki.insen} />);
    const table = screen.getByRole('table', { name: '数理法内訳' });
    expect(within(table).getAllByRole('columnheader').map(text)).toEqual([
      '干（出どころ）',
      '対 年支（午）',
      '対 月支（午）',
      '対 日支（亥）',
      '小計',
    ]);
    const rows = [...table.querySelectorAll('tbody tr')].map((row) => [...row.children].map(text));
    expect(rows).toEqual([
      ['庚年干・金性', '7', '7', '4', '18'],
      ['壬月干・水性', '3', '3', '11', '17'],
      ['辛日干・金性', '4', '4', '7', '15'],
      ['己年支蔵干・土性', '11', '11', '3', '25'],
      ['己月支蔵干・土性', '11', '11', '3', '25'],
      ['甲日支蔵干・木性', '2', '2', '9', '13'],
    ]);
    const shades = [...table.querySelectorAll('tbody tr')].map((row) =>
      [...row.querySelectorAll('[data-shade]')].map((s) => s.getAttribute('data-shade')),
    );
    expect(shades[1]).toEqual(['faint', 'faint', 'strong']);
    expect(shades[5]).toEqual(['faint', 'faint', 'light']);
    expect(shades[0]).toEqual(['neutral', 'neutral', 'faint']);
    expect([...table.querySelectorAll('tfoot td')].map(text)).toEqual(['木13・火0・土50・金33・水17', '113']);
    expect(screen.getByText('土性').parentElement!.textContent).toBe('土性50点（44%）');
    expect(screen.getByText('18.8')).toBeTruthy();
    expect(screen.getByRole('img', { name: '五行バランス: 木13 火0 土50 金33 水17' })).toBeTruthy();
  });
});

describe('家系 tab', () => {
  const rows = () =>
    [...screen.getByRole('table', { name: '十二親干法の一覧' }).querySelectorAll('tbody tr')].map((row) => [
      ...[...row.children].map(text),
      row.getAttribute('data-shade') ?? '',
    ]);

  it('lists the twelve members of the default chart with where their stems stand', () => {
    render(<KakeiTab meishiki={DEFAULT_BUNDLE.meishiki} />);
    expect(rows().map(([relation, stem, , where, shade]) => [relation, stem, where, shade])).toEqual([
      ['祖父', '己（土−）', '年支蔵干・月支蔵干', 'present'],
      ['祖母', '壬（水＋）', '月干', 'present'],
      ['父', '乙（木−）', 'なし', ''],
      ['母', '戊（土＋）', 'なし', ''],
      ['兄弟', '辛（金−）', '日干', 'present'],
      ['姉妹', '庚（金＋）', '年干', 'present'],
      ['本人', '辛（金−）', '日干', 'self'],
      ['夫', '丙（火＋）', 'なし', ''],
      ['息子', '壬（水＋）', '月干', 'present'],
      ['娘', '癸（水−）', 'なし', ''],
      ['孫（男）', '甲（木＋）', '日支蔵干', 'present'],
      ['孫（女）', '乙（木−）', 'なし', ''],
    ]);
    expect(document.querySelector('[data-present-count]')!.textContent).toBe('6');
    expect(screen.getByText(/十二親干法による家系図（女命）。/)).toBeTruthy();
  });

  it('names the main stars with the reader’s labels and gives 本人 none', () => {
    render(<KakeiTab meishiki={bundleOf({ year: 1990, month: 6, day: 15 }, 'male').meishiki} />);
    rename({ 'star:貫索星': '自立星' });
    const byRelation = Object.fromEntries(rows().map(([relation, , star]) => [relation, star]));
    expect(byRelation['兄弟']).toBe('自立星');
    expect(byRelation['姉妹']).toBe('石門星');
    expect(byRelation['本人']).toBe('—');
    expect(byRelation['妻']).toBeTruthy();
    expect(screen.getByText(/（男命）/)).toBeTruthy();
  });
});
