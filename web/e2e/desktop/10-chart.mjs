// The natal chart tabs in the real window: what a reader checks on each of 命式, 宇宙盤, 図解,
// グラフ and 家系 for the default chart and a chart with patterns, screenshots of every tab in both
// themes. The keystroke figures are taken by the figures scenario.
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, stop } from './harness.mjs';

const CHART_HELPERS = `
  window.__chart = {
    errors: [],
    async setDate(year, month, day) {
      for (const [label, value] of [['年（1897–2068）', year], ['月', month], ['日', day]]) {
        __e2e.type(label, String(value));
        __e2e.leave(label);
      }
      await __e2e.nextFrame();
    },
    async open(tab) {
      const button = [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent.trim() === tab);
      button.click();
      await __e2e.nextFrame();
      return button.getAttribute('aria-selected') === 'true';
    },
    panel() { return document.querySelector('[role="tabpanel"]'); },
    bodyCells() {
      const table = document.querySelector('table[aria-label="人体星図"]');
      return table ? [...table.querySelectorAll('[data-star]')].map((c) => c.textContent) : [];
    },
    voidBadges() {
      return [...document.querySelectorAll('thead th')].filter((th) => /天中殺$/.test(th.textContent)).map((th) => th.textContent);
    },
    summary(label) {
      const entry = [...document.querySelectorAll('dl > div')].find((d) => d.querySelector('dt')?.textContent === label);
      return entry?.querySelector('dd')?.textContent;
    },
    rect() {
      const r = this.panel().getBoundingClientRect();
      return { x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height };
    },
  };
  const original = console.error;
  console.error = (...args) => { __chart.errors.push(args.map(String).join(' ')); original(...args); };
  addEventListener('error', (e) => __chart.errors.push(String(e.message)));`;

const CHARTS = [
  {
    name: 'default',
    date: [1990, 6, 15],
    cells: ['石門星', '天胡星', '司禄星', '龍高星', '龍高星', '天恍星', '調舒星', '天胡星'],
    voidGroup: '寅卯天中殺',
    badges: [],
    patterns: 1,
    board: '宇宙盤: 年柱庚午・月柱壬午・日柱辛亥',
    total: '113',
  },
  {
    name: 'patterns',
    date: [1950, 5, 23],
    cells: null,
    voidGroup: '子丑天中殺',
    badges: [],
    patterns: 2,
    board: '宇宙盤: 年柱庚寅・月柱辛巳・日柱戊午',
    total: null,
  },
  {
    name: 'void',
    date: [1976, 4, 20],
    cells: null,
    voidGroup: null,
    badges: ['月柱天中殺', '年柱天中殺'],
    patterns: null,
    board: null,
    total: null,
  },
];

export default async function chart({ home }) {
  const app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS);
  await page.evaluate(CHART_HELPERS);
  const shot = async (file) => {
    await page.evaluate(`__chart.panel().scrollIntoView({ block: 'start' })`);
    await page.evaluate('__e2e.nextFrame()');
    const clip = await page.evaluate('__chart.rect()');
    await page.screenshot(join(shots, file), { captureBeyondViewport: true, clip: { ...clip, scale: 1 } });
  };

  for (const chart of CHARTS) {
    const [year, month, day] = chart.date;
    await page.evaluate(`__chart.setDate(${year}, ${month}, ${day})`);
    check(`${chart.name}: the 命式 tab opens`, await page.evaluate(`__chart.open('命式')`));
    const solarYear = await page.evaluate(`__chart.summary('節年')`);
    check(`${chart.name}: the chart is ${year}-${month}-${day}`, solarYear?.startsWith(`${year}年`) ?? false, solarYear);
    const cells = await page.evaluate('__chart.bodyCells()');
    check(`${chart.name}: 人体星図 has eight star cells`, cells.length === 8 && cells.every((c) => /星$/.test(c)), cells.join(' '));
    if (chart.cells) check(`${chart.name}: 人体星図 reads its stars`, cells.join() === chart.cells.join(), cells.join(' '));
    if (chart.voidGroup) check(`${chart.name}: the 天中殺 summary`, (await page.evaluate(`__chart.summary('天中殺')`)) === chart.voidGroup);
    const badges = await page.evaluate('__chart.voidBadges()');
    check(`${chart.name}: 天中殺 badges ${chart.badges.join('・') || 'none'}`, badges.join() === chart.badges.join(), badges.join(' '));
    if (chart.patterns !== null) {
      const cards = await page.evaluate(`document.querySelectorAll('[data-pattern]').length`);
      check(`${chart.name}: ${chart.patterns} pattern cards`, cards === chart.patterns, String(cards));
    }
    if (chart.name === 'void') continue;

    check(`${chart.name}: the 宇宙盤 tab opens`, await page.evaluate(`__chart.open('宇宙盤')`));
    check(`${chart.name}: an SVG board with a triangle`, await page.evaluate(
      `!!document.querySelector('svg[aria-label="${chart.board}"] [data-shape="triangle"]')`));

    check(`${chart.name}: the 図解 tab opens`, await page.evaluate(`__chart.open('図解')`));
    check(`${chart.name}: both drawings of 図解`, await page.evaluate(
      `!!document.querySelector('svg[aria-label^="相剋比和図"]') && !!document.querySelector('svg[aria-label^="立体陰占図"]')`));

    check(`${chart.name}: the グラフ tab opens`, await page.evaluate(`__chart.open('グラフ')`));
    const score = await page.evaluate(`(() => {
      const footer = document.querySelector('[data-footer-total]')?.textContent;
      const subtotals = [...document.querySelectorAll('table[aria-label="数理法内訳"] tbody tr')]
        .map((r) => Number(r.lastElementChild.textContent));
      return { footer, sum: subtotals.reduce((a, b) => a + b, 0), rows: subtotals.length,
               tile: document.querySelector('[data-total]')?.textContent };
    })()`);
    check(`${chart.name}: the score table's total adds up`,
          score.rows === 6 && Number(score.footer) === score.sum && score.tile === score.footer &&
          (!chart.total || score.footer === chart.total), JSON.stringify(score));

    check(`${chart.name}: the 家系 tab opens`, await page.evaluate(`__chart.open('家系')`));
    const family = await page.evaluate(`(() => {
      const rows = [...document.querySelectorAll('table[aria-label="十二親干法の一覧"] tbody tr')];
      return { rows: rows.length, first: rows[0]?.firstElementChild.textContent, self: rows[6]?.lastElementChild.textContent,
               rings: __chart.panel().querySelectorAll('svg[aria-label="十二親干法の家系図"] [data-present]').length,
               count: document.querySelector('[data-present-count]')?.textContent };
    })()`);
    check(`${chart.name}: the family table has twelve rows and the tree rings what it counts`,
          family.rows === 12 && family.first === '祖父' && family.self === '日干' && String(family.rings) === family.count,
          JSON.stringify(family));

    for (const theme of ['dark', 'light']) {
      const isDark = await page.evaluate(`document.documentElement.classList.contains('dark')`);
      if (isDark !== (theme === 'dark')) await page.evaluate(`__e2e.press('${isDark ? 'ライトモードに切り替え' : 'ダークモードに切り替え'}')`);
      for (const [tab, file] of [['命式', 'meishiki'], ['宇宙盤', 'uchuban'], ['図解', 'zukai'], ['グラフ', 'graph'], ['家系', 'kakei']]) {
        await page.evaluate(`__chart.open('${tab}')`);
        await shot(`chart-${chart.name}-${file}-${theme}.png`);
      }
    }
    await page.evaluate(`__e2e.press('ダークモードに切り替え')`);
  }

  // Only the visible tab is in the workspace (the hidden printed report draws its own copies).
  await page.evaluate(`__chart.open('命式')`);
  check('only the visible tab renders', await page.evaluate(
    `!!__chart.panel().querySelector('table[aria-label="人体星図"]') && !__chart.panel().querySelector('svg[aria-label^="宇宙盤"]') &&
     !__chart.panel().querySelector('svg[aria-label="十二親干法の家系図"]')`));

  const errors = await page.evaluate('__chart.errors');
  check('no console error on the chart tabs', errors.length === 0, errors.join(' | '));
  await stop(app);
}
