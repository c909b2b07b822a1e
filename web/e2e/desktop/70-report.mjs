// The printed reading report: with every optional page on, the work per keystroke while the
// hidden report follows the chart; then `--print-to-pdf` of the default chart in each colour
// theme, checked with pdfinfo, pdftotext and pdffonts, and every sheet turned into a PNG to look at.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { check, host, launch, PAGE_HELPERS, shots, stop } from './harness.mjs';

const THEMES = ['default', 'mystic-purple', 'romantic-pink'];
const ALL_PAGES = { energy: true, zukai: true, unsei: true, hyakunen: true, koyomi: true };
const LEAVES = [
  '宿命の基本カルテ',
  'エネルギー・行動領域の解析',
  '鑑定文・宿命の章',
  '鑑定文・開運の章',
  '総合診断',
  '図解・家系',
  '運勢（大運・年運）',
  '100年運表',
  '暦カレンダー',
];
const NUMBERS = ['一', '二', '三', '四', '五', '六', '七', '八', '九'];
const FIXED = new Set(['宿命の基本カルテ', '図解・家系', '100年運表', '暦カレンダー']);
const MM = 72 / 25.4;

const stats = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], max: sorted.at(-1) };
};
const squeeze = (text) => text.replace(/\s+/g, '');

/** Runs the host once to write a PDF; resolves with its stdout and the wall time. */
function printToPdf(home, file) {
  const started = performance.now();
  const child = spawn(host, ['--print-to-pdf', file], {
    env: { ...process.env, QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'xcb' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let out = '';
  child.stdout.on('data', (d) => (out += d));
  child.stderr.on('data', (d) => (out += d));
  return new Promise((resolve) => child.once('exit', (code) => resolve({ code, out, ms: performance.now() - started })));
}

/** Words of every sheet with their boxes, in points, from pdftotext's bounding-box output. */
function sheetWords(file) {
  const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  return [...html.matchAll(/<page width="([\d.]+)" height="([\d.]+)">([\s\S]*?)<\/page>/g)].map(([, w, h, body]) => ({
    width: Number(w),
    height: Number(h),
    words: [...body.matchAll(/yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</g)].map(([, y0, y1, text]) => ({
      yMin: Number(y0),
      yMax: Number(y1),
      text,
    })),
  }));
}

export default async function report({ home }) {
  const app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS);
  await page.evaluate(`(() => {
    const raw = JSON.parse(localStorage.getItem('vespera-fortune-v1'));
    raw.state.printPages = ${JSON.stringify(ALL_PAGES)};
    localStorage.setItem('vespera-fortune-v1', JSON.stringify(raw));
  })()`);
  await stop(app);

  // Keystrokes with every page on: the report follows through a deferred value, so an edit's own
  // work stays that of the chart.
  const typing = await launch(home);
  await typing.page.evaluate(PAGE_HELPERS);
  // The report is built once the page has gone quiet after start-up.
  const pagesOn = await typing.page.evaluate(`(async () => {
    for (let t = 0; t < 100 && !document.querySelector('#print-report-root .print-page'); t++) await new Promise((r) => setTimeout(r, 50));
    return document.querySelectorAll('#print-report-root .print-page').length;
  })()`);
  check('the hidden report holds every page while typing', pagesOn === 10, `pages ${pagesOn}`);
  const measured = await typing.page.evaluate(`(async () => {
    const work = [], frames = [];
    for (let k = 0; k < 50; k++) {
      const t0 = performance.now();
      __e2e.type('日', String(10 + (k % 15)));
      await new Promise((r) => queueMicrotask(r));
      void document.body.offsetHeight;
      work.push(performance.now() - t0);
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      frames.push(performance.now() - t0);
    }
    // Print brings the report up to date with the last keystroke.
    const day = Number(__e2e.field('日').value);
    const current = document.getElementById('print-report-root').dataset.reportCurrent;
    return { work, frames, day, current };
  })()`);
  const work = stats(measured.work);
  const frames = stats(measured.frames);
  console.log(
    `report figures: keystroke work with every page on median ${work.median.toFixed(1)} ms, max ${work.max.toFixed(1)} ms; ` +
      `keystroke to next frame median ${frames.median.toFixed(1)} ms, max ${frames.max.toFixed(1)} ms (50 edits)`,
  );
  await new Promise((r) => setTimeout(r, 1500));
  const caughtUp = await typing.page.evaluate(`(() => {
    const root = document.getElementById('print-report-root');
    return root.dataset.reportCurrent === 'true' && root.querySelector('.r-facts').textContent.includes('1990年6月' + ${measured.day} + '日');
  })()`);
  check('the hidden report catches up with the last keystroke', caughtUp);
  await typing.page.evaluate(`__e2e.type('日', '15'); __e2e.leave('日')`);
  await stop(typing);

  for (const theme of THEMES) {
    const launchTheme = await launch(home);
    await launchTheme.page.evaluate(`(() => {
      const raw = JSON.parse(localStorage.getItem('vespera-fortune-v1'));
      raw.state.pdfTheme = ${JSON.stringify(theme)};
      localStorage.setItem('vespera-fortune-v1', JSON.stringify(raw));
    })()`);
    // The prose as the page holds it, to find in the PDF.
    const prose = await launchTheme.page.evaluate(
      `(async () => {
        for (let t = 0; t < 100 && !document.querySelector('#print-report-root .print-page'); t++) await new Promise((r) => setTimeout(r, 50));
        return [...document.querySelectorAll('#print-report-root [data-page=shukumei] p, #print-report-root [data-page=fortune] p')].map((p) => p.textContent).filter((t) => t.length > 30).slice(0, 3);
      })()`,
    );
    await stop(launchTheme);

    const file = join(shots, `report-${theme}.pdf`);
    rmSync(file, { force: true });
    const run = await printToPdf(home, file);
    const timing = run.out.match(/print-to-pdf: .*/)?.[0] ?? '(no timing line)';
    console.log(`report figures (${theme}): ${timing}; whole run ${Math.round(run.ms)} ms`);
    check(`${theme}: --print-to-pdf wrote the report`, run.code === 0, run.out);
    if (run.code !== 0) continue;

    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    const sheets = Number(info.match(/Pages:\s+(\d+)/)[1]);
    const [, width, height] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/).map(Number);
    check(`${theme}: A4 portrait`, Math.abs(width - 595.3) < 1 && Math.abs(height - 841.9) < 1, `${width} x ${height}`);

    const texts = [];
    for (let n = 1; n <= sheets; n++)
      texts.push(execFileSync('pdftotext', ['-f', String(n), '-l', String(n), '-layout', file, '-'], { encoding: 'utf8' }));
    const leafSheets = LEAVES.map((leaf, i) => texts.findIndex((t) => squeeze(t).includes(`第${NUMBERS[i]}葉｜${leaf}`)));
    check(`${theme}: every leaf title, in order`, leafSheets.every((s, i) => s >= 0 && (i === 0 || s > leafSheets[i - 1])), JSON.stringify(leafSheets));
    const fixedOneSheet = LEAVES.every((leaf, i) => {
      if (!FIXED.has(leaf) || i === LEAVES.length - 1) return true;
      return leafSheets[i + 1] === leafSheets[i] + 1;
    });
    check(`${theme}: each fixed page takes one sheet, the energy page two`, fixedOneSheet && leafSheets[2] === leafSheets[1] + 2, JSON.stringify(leafSheets));
    check(`${theme}: no empty sheet`, texts.every((t) => t.trim() !== ''), texts.map((t) => t.trim().length).join(','));
    check(`${theme}: the last sheet closes the report`, squeeze(texts.at(-1)).includes('✦了✦') && leafSheets[8] === sheets - 1);
    const all = squeeze(texts.join(''));
    check(`${theme}: the reading prose is searchable Japanese`, prose.length > 0 && prose.every((p) => all.includes(squeeze(p).slice(0, 40))), JSON.stringify(prose));

    const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' });
    const noto = fonts.split('\n').filter((l) => /Noto/.test(l));
    check(`${theme}: the Noto faces are embedded`, noto.length > 0 && noto.every((l) => / yes /.test(l)), fonts);

    // Nothing printed within 12 mm of the top or the bottom edge of any sheet, where printers clip.
    const words = sheetWords(file);
    const edge = 12 * MM;
    // The corner ornaments (a lone ✦ inside each bracket) belong to the frame, not the text.
    const text = (s) => s.words.filter((w) => w.text !== '✦');
    const tooLow = words.flatMap((s, i) => text(s).filter((w) => w.yMax > s.height - edge).map((w) => `${i + 1}:${w.text}`));
    const tooHigh = words.flatMap((s, i) => text(s).filter((w) => w.yMin < edge).map((w) => `${i + 1}:${w.text}`));
    check(`${theme}: no text within 12 mm of a sheet's foot`, tooLow.length === 0, tooLow.slice(0, 8).join(' '));
    check(`${theme}: no text within 12 mm of a sheet's head`, tooHigh.length === 0, tooHigh.slice(0, 8).join(' '));
    console.log(`report figures (${theme}): ${sheets} sheets, leaves on sheets ${leafSheets.map((s) => s + 1).join(',')}`);

    const dir = join(shots, `report-${theme}`);
    rmSync(dir, { recursive: true, force: true });
    mkdirSync(dir, { recursive: true });
    execFileSync('pdftoppm', ['-r', '60', '-png', file, join(dir, 'sheet')]);
  }
}
