// Where the register views spend the page's main thread with 10,000 generated clients, in the real
// host: each action (quick register keystrokes, opening the 名簿 tab, table scroll jumps, column
// sorts, table keystrokes) is traced and summed by trace event per action; with
// VESPERA_PROFILE_JS=1 the JavaScript sampling profile by function too. Prints; checks nothing.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/register-profile.mjs [path/to/vespera]
//   (VESPERA_PROFILE_ONLY=quick|open|scroll|sort|table for one action)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, stop } from './desktop/harness.mjs';
import { cpuPhases, selfTimeByEvent, traceMainThread } from './desktop/keystrokes.mjs';
import { BENCH_HELPERS, generateRegister, untilLoaded, untilStartupSettled } from './registerClients.mjs';

const CLIENTS = 10_000;
const KEYS = `['山', '山田', '山田 花', '2024', '2024/3', '5', 'ＹＡＭＡ', '転職', 'x', '']`;
const PHASES = {
  quick: { count: 10, event: 'input', run: `__bench.typeEach(__bench.field('名簿を検索'), ${KEYS})` },
  open: {
    count: 3,
    event: 'click',
    run: `(async () => { for (let i = 0; i < 3; i++) { await __bench.timed(() => __e2e.press('名簿')); await __e2e.nextFrame(); await __bench.timed(() => __e2e.press('命式')); await __e2e.nextFrame(); } })()`,
    before: `__e2e.press('命式')`,
    after: `__e2e.press('名簿')`,
  },
  scroll: {
    count: 40,
    event: 'scroll',
    run: `(async () => { const el = __bench.scroller(); for (let i = 1; i <= 40; i++) await __bench.timed(() => { el.scrollTop = i * 1500; el.dispatchEvent(new Event('scroll')); }); el.scrollTop = 0; })()`,
  },
  sort: {
    count: 16,
    event: 'click',
    run: `(async () => { for (const text of ['氏名', '生年月日', '性別', '日干', '格・局', '鑑定回数', '最終鑑定日', '登録日']) { await __bench.timed(() => __bench.header(text).click()); await __bench.timed(() => __bench.header(text).click()); } })()`,
  },
  table: { count: 10, event: 'input', run: `__bench.typeEach(__bench.field('一覧を検索'), ${KEYS})` },
};
const only = process.env.VESPERA_PROFILE_ONLY;
// Thread time where the trace has it: on a busy machine the wall clock also counts waiting.
const cpu = (e) => e.tdur ?? e.dur;


const home = mkdtempSync(join(tmpdir(), 'vespera-register-profile-'));
try {
  await generateRegister(home, CLIENTS);
  const app = await launch(home);
  const { page } = app;
  await untilLoaded(page, CLIENTS);
  await untilStartupSettled(page);
  await page.evaluate(BENCH_HELPERS);
  await page.evaluate('new Promise((r) => setTimeout(r, 1000))'); // idle work after the load
  const sampling = process.env.VESPERA_PROFILE_JS === '1';
  for (const [name, phase] of Object.entries(PHASES)) {
    if (name === 'scroll' || name === 'sort' || name === 'table') await page.evaluate(`__e2e.press('名簿')`);
    await page.evaluate('__e2e.nextFrame()');
    if (only && only !== name) continue;
    if (sampling) {
      await page.send('Profiler.enable');
      await page.send('Profiler.setSamplingInterval', { interval: 100 });
      await page.send('Profiler.start');
    }
    const { events } = await traceMainThread(page, phase.run);
    const profile = sampling ? (await page.send('Profiler.stop')).result.profile : null;
    await page.evaluate(`__e2e.press('命式')`);
    report(name, phase, events, profile);
  }
  await stop(app);
} finally {
  rmSync(home, { recursive: true, force: true });
}

function report(name, { count, event }, events, profile) {
  const self = selfTimeByEvent(events, cpu);
  console.log(`# ${name}: main-thread self CPU time per action by trace event (${count} actions)`);
  for (const [key, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 12)) console.log(`  ${(us / 1000 / count).toFixed(2).padStart(7)} ms  ${key}`);
  const phases = cpuPhases(events, count, event);
  console.log(`  CPU per action in its task: script ${phases.script.toFixed(2)} ms, style ${phases.style.toFixed(2)} ms, layout ${phases.layout.toFixed(2)} ms; frame updates ${phases.frame.toFixed(2)} ms`);
  const layouts = events.filter((e) => e.name === 'Layout');
  if (layouts.length) {
    const dirty = layouts.map((e) => e.args?.beginData?.dirtyObjects ?? 0);
    console.log(`  ${(layouts.length / count).toFixed(1)} layouts per action, ${Math.round(dirty.reduce((a, b) => a + b, 0) / count)} dirty objects per action, of ${Math.max(...layouts.map((e) => e.args?.beginData?.totalObjects ?? 0))}`);
  }
  const styles = events.filter((e) => e.name === 'UpdateLayoutTree').map((e) => e.args?.elementCount ?? e.args?.endData?.elementCount ?? 0);
  if (styles.length) console.log(`  style recalculations touched ${Math.round(styles.reduce((a, b) => a + b, 0) / count)} elements per action`);
  if (!profile) return;
  const { nodes, samples, timeDeltas } = profile;
  const byId = new Map(nodes.map((n) => [n.id, n]));
  const fnSelf = new Map();
  samples.forEach((id, i) => {
    const { functionName, url, lineNumber, columnNumber } = byId.get(id).callFrame;
    const key = `${functionName || '(anonymous)'} ${url ? url.split('/').pop() + ':' + (lineNumber + 1) + ':' + columnNumber : ''}`;
    fnSelf.set(key, (fnSelf.get(key) ?? 0) + (timeDeltas[i] ?? 0));
  });
  console.log(`# ${name}: JavaScript self time per action by function`);
  for (const [key, us] of [...fnSelf].sort((a, b) => b[1] - a[1]).slice(0, 18)) console.log(`  ${(us / 1000 / count).toFixed(2).padStart(7)} ms  ${key}`);
}
