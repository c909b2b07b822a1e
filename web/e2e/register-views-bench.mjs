// Register view figures in the real host with 10,000 generated clients: opening the 名簿 tab,
// scrolling its table, sorting each column, a search keystroke in the table and in the quick
// register. Each figure runs from the action until the page has rendered and laid out the result.
// Last, the live JavaScript heap after a full collection (taken after every figure, so it changes none).
// Prints the figures; it passes or fails nothing.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/register-views-bench.mjs [path/to/vespera]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, stop } from './desktop/harness.mjs';
import { traceMainThread } from './desktop/keystrokes.mjs';
import { raiseProgram } from './programPrecedence.mjs';
import { cpuMsOf, programProcesses } from './programProcesses.mjs';
import { BENCH_HELPERS, generateRegister, untilLoaded, untilStartupSettled } from './registerClients.mjs';

const CLIENTS = 10_000;
const step = (text) => console.error(`# ${text}`);

// The machine may be shared, which stretches every wall-clock figure. The CPU time the program's
// processes (host and web engine) spent per action is printed beside them: the work actually done.
const programCpuMs = (hostPid) => programProcesses(hostPid).reduce((sum, p) => sum + cpuMsOf(p.fields), 0);

// Main-thread time of the page by kind (script, style, layout), from the engine's own counters.
async function mainThread(app) {
  const { result } = await app.page.send('Performance.getMetrics');
  return Object.fromEntries(result.metrics.map((m) => [m.name, m.value * 1000]));
}

async function withCpu(app, count, run) {
  const before = programCpuMs(app.child.pid);
  const m0 = await mainThread(app);
  const result = await run();
  const m1 = await mainThread(app);
  const per = (key) => (m1[key] - m0[key]) / count;
  return {
    result,
    cpu: (programCpuMs(app.child.pid) - before) / count,
    main: { script: per('ScriptDuration'), style: per('RecalcStyleDuration'), layout: per('LayoutDuration'), task: per('TaskDuration') },
  };
}

// The longest top-level task of the traced main thread, wall clock and CPU.
function longestTask(events) {
  let wall = 0;
  let cpu = 0;
  for (const e of events)
    if (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask') {
      wall = Math.max(wall, e.dur / 1000);
      cpu = Math.max(cpu, (e.tdur ?? e.dur) / 1000);
    }
  return { wall, cpu };
}

const stats = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `max ${Math.max(...list).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, median ${at(0.5).toFixed(1)} ms (n=${list.length})`;
};

const home = mkdtempSync(join(tmpdir(), 'vespera-views-bench-'));
try {
  step('first start');
  await generateRegister(home, CLIENTS);
  step('clients generated');

  const app = await launch(home);
  const { page } = app;
  await page.send('Performance.enable');
  const priority = raiseProgram(app.child.pid);
  await untilLoaded(page, CLIENTS);
  await untilStartupSettled(page);
  await page.evaluate(BENCH_HELPERS);
  await page.evaluate('new Promise((r) => setTimeout(r, 1000))'); // the work that follows a load (search keys, sort ranks)
  step('register loaded');

  // The quick register's search (its cards are drawn a batch at a time).
  const KEYS = `['山', '山田', '山田 花', '2024', '2024/3', '5', 'ＹＡＭＡ', '転職', 'x', '']`;
  const quick = await withCpu(app, 10, () => page.evaluate(`__bench.typeEach(__bench.field('名簿を検索'), ${KEYS})`));

  // Opening the tab, traced: the first frame (toolbar and empty table), the rows in the next, and the
  // longest task the page's main thread ran meanwhile (what a frame waits for).
  const opens = [];
  for (let i = 0; i < 3; i++) {
    const { result, events } = await traceMainThread(page, `__bench.open('名簿')`);
    opens.push({ ...result, ...longestTask(events) });
    await page.evaluate(`__bench.timed(() => __e2e.press('命式'))`);
    await page.evaluate('__e2e.nextFrame()');
  }
  await page.evaluate(`__bench.open('名簿')`);
  step('tab opened');

  // Scrolling: each step moves the table by `px` and waits for the rows to be drawn.
  const scrollSteps = (px) => withCpu(app, 120, () => page.evaluate(`(async () => {
    const el = __bench.scroller();
    const times = [];
    for (let i = 1; i <= 120; i++)
      times.push(await __bench.timed(() => { el.scrollTop = i * ${px}; el.dispatchEvent(new Event('scroll')); }));
    el.scrollTop = 0;
    el.dispatchEvent(new Event('scroll'));
    await __bench.settle();
    return times;
  })()`));
  const scrolls = await scrollSteps(1500);
  // Scrolling as a wheel does, three rows a step.
  const smooth = await scrollSteps(132);
  const frames = await page.evaluate(`__bench.frames(132, 240)`);
  const drawn = await page.evaluate(`__bench.table().querySelectorAll('tbody tr').length`);
  step('scrolled');

  const sorts = await withCpu(app, 16, () => page.evaluate(`(async () => {
    const times = {};
    for (const text of ['氏名', '生年月日', '性別', '日干', '格・局', '鑑定回数', '最終鑑定日', '登録日']) {
      const first = await __bench.timed(() => __bench.header(text).click());
      const second = await __bench.timed(() => __bench.header(text).click());
      times[text] = [first, second];
    }
    return times;
  })()`));
  step('sorted');

  const table = await withCpu(app, 10, () => page.evaluate(`__bench.typeEach(__bench.field('一覧を検索'), ${KEYS})`));
  // What the page keeps for the register, after everything measured: every garbage collection of the
  // page goes through it.
  await page.send('HeapProfiler.collectGarbage');
  const heap = (await page.send('Runtime.getHeapUsage')).result;
  await stop(app);
  const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

  const fmt = (n) => n.toFixed(1);
  const allSorts = Object.values(sorts.result).flat();
  const cpu = ({ cpu: n, main }) =>
    `\n    per action: program CPU ${fmt(n)} ms, page main thread ${fmt(main.task)} ms (script ${fmt(main.script)}, style ${fmt(main.style)}, layout ${fmt(main.layout)})`;
  const verdict = (value, limit) => `${value <= limit ? 'met' : 'NOT met'} (limit ${limit} ms)`;
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  console.log(`register views with ${CLIENTS} clients in the real host (action → rendered and laid out); load average ${load} on ${execFileSync('nproc', { encoding: 'utf8' }).trim()} cores; program priority ${priority}`);
  console.log(`名簿 tab opens, longest main-thread task: ${opens.map((o) => fmt(o.wall)).join(' / ')} ms (CPU ${opens.map((o) => fmt(o.cpu)).join(' / ')} ms) — median ${verdict(median(opens.map((o) => o.wall)), 16)}`);
  console.log(`  first frame (toolbar, empty table) ${opens.map((o) => fmt(o.first)).join(' / ')} ms; rows drawn ${opens.map((o) => fmt(o.rows)).join(' / ')} ms after the click`);
  console.log(`table scroll, three rows a step: ${stats(smooth.result)} — median ${verdict(median(smooth.result), 16)}${cpu(smooth)}`);
  console.log(`table scroll, 1500 px jump (every row redrawn): ${stats(scrolls.result)} — median ${verdict(median(scrolls.result), 16)}${cpu(scrolls)}`);
  console.log(`  rows in the DOM: ${drawn}; frame intervals while scrolling 132 px per frame: ${stats(frames)}`);
  console.log(`sort a column: ${stats(allSorts)} — slowest ${verdict(Math.max(...allSorts), 50)}${cpu(sorts)}`);
  console.log(`  per column (ascending / descending): ${Object.entries(sorts.result).map(([k, [a, b]]) => `${k} ${fmt(a)}/${fmt(b)}`).join(', ')}`);
  console.log(`table search keystroke: ${stats(table.result)} — median ${verdict(median(table.result), 16)}${cpu(table)}`);
  console.log(`quick register search keystroke: ${stats(quick.result)} — median ${verdict(median(quick.result), 16)}${cpu(quick)}`);
  console.log(`live JavaScript heap with the table open, after a full collection: ${(heap.usedSize / 1e6).toFixed(1)} MB`);
} finally {
  rmSync(home, { recursive: true, force: true });
}
