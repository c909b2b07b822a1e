// Where the page's start goes, in the real host: the host opens its blank document, a trace starts,
// and the page is loaded into the same window; prints the page's marks, the main-thread self time of
// the renderer by trace event up to the first chart, its idle gaps, and the browser side's busiest
// threads. The renderer process is already running, so the figures are the page's own share of a
// cold start (no compile cache exists in this web engine either way). Prints; checks nothing.
// Run inside a display:
//   xvfb-run -a node --experimental-websocket e2e/startup-profile.mjs [path/to/vespera]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, sleep, stop } from './desktop/harness.mjs';
import { selfTimeByEvent } from './desktop/keystrokes.mjs';

const runs = Number(process.env.VESPERA_PROFILE_RUNS ?? 1);
const markRuns = new Map();
const cpuRuns = [];
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
for (let run = 0; run < runs; run++) {
  const home = mkdtempSync(join(tmpdir(), 'vespera-profile-'));
  const app = await launch(home, ['--empty-page']);
  const { page } = app;
  const events = [];
  let done;
  page.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  page.on('Tracing.tracingComplete', () => done());
  const traced = new Promise((r) => (done = r));
  await page.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: {
      includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.execute', 'blink',
        'loading', 'navigation', 'toplevel', 'blink.user_timing', 'netlog', 'v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'disabled-by-default-devtools.timeline.frame'],
    },
  });
  const sampling = process.env.VESPERA_PROFILE_JS === '1';
  if (sampling) {
    await page.send('Profiler.enable');
    await page.send('Profiler.setSamplingInterval', { interval: 200 });
    await page.send('Profiler.start');
  }
  await page.send('Page.enable');
  await page.send('Page.navigate', { url: 'vespera://app/index.html' });
  let ready = false;
  for (let i = 0; i < 400 && !ready; i++) {
    await sleep(10);
    ready = await page.evaluate("document.documentElement?.dataset.vesperaReady === 'true' && location.pathname === '/index.html'").catch(() => false);
  }
  const markList = await page.evaluate(`performance.getEntriesByType('mark').filter((m) => m.name.startsWith('vespera-'))
    .map((m) => [m.name.slice(8), m.startTime])`);
  for (const [name, at] of markList) markRuns.set(name, [...(markRuns.get(name) ?? []), at]);
  const marks = markList.map(([name, at]) => `${name} ${at.toFixed(0)}`).join(', ');
  const profile = sampling ? (await page.send('Profiler.stop')).result?.profile : null;
  await sleep(200);
  await page.send('Tracing.end');
  await traced;
  await stop(app);
  rmSync(home, { recursive: true, force: true });
  if (process.env.VESPERA_PROFILE_DUMP) writeFileSync(join(tmpdir(), `startup-trace-${run}.json`), JSON.stringify(events));

  console.log(`# run ${run + 1}: marks (ms after navigation) ${marks}`);
  const names = new Map();
  for (const e of events) if (e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args?.name);
  const navigation = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL?.includes('index.html'))
    ?? events.find((e) => e.name === 'navigationStart');
  const firstChart = events.find((e) => (e.name === 'vespera-first-chart' || e.name === 'vespera-workspace-committed') && e.ph === 'R')
    ?? events.find((e) => e.name?.startsWith?.('vespera-first-chart'));
  const t0 = navigation?.ts ?? Math.min(...events.filter((e) => e.ts).map((e) => e.ts));
  const t1 = firstChart?.ts ?? t0 + 1e6;
  console.log(`  first chart ${((t1 - t0) / 1000).toFixed(0)} ms after navigationStart (trace clock)`);
  const within = events.filter((e) => e.ph === 'X' && e.dur !== undefined && e.ts >= t0 && e.ts <= t1);
  const busy = new Map();
  for (const e of within) if (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask') {
    const key = `${e.pid}:${e.tid}`;
    busy.set(key, (busy.get(key) ?? 0) + e.dur);
  }
  console.log('  busiest threads (top-level task time in that span):');
  for (const [key, us] of [...busy].sort((a, b) => b[1] - a[1]).slice(0, 8)) {
    console.log(`    ${(us / 1000).toFixed(0).padStart(5)} ms  ${names.get(key) ?? key}`);
  }
  const rendererMain = [...names].find(([, n]) => n === 'CrRendererMain')?.[0];
  const onMain = within.filter((e) => `${e.pid}:${e.tid}` === rendererMain);
  // Thread time, not the wall clock: on a busy machine the thread waits for a core inside events.
  const self = selfTimeByEvent(onMain, (e) => e.tdur ?? e.dur);
  // Thread time of the renderer's main thread up to the first chart: hardly moved by other programs.
  const topTasks = onMain.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
  const cpu = topTasks.reduce((sum, e) => sum + (e.tdur ?? e.dur), 0) / 1000;
  cpuRuns.push(cpu);
  console.log(`  renderer main thread CPU up to the first chart: ${cpu.toFixed(0)} ms`);
  console.log('  renderer main thread self time (thread time) by event:');
  for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 18)) {
    console.log(`    ${(us / 1000).toFixed(1).padStart(6)} ms  ${name}`);
  }
  // The main thread's timeline: its top-level tasks longer than 3 ms, and the gaps between them.
  const tasks = onMain.filter((e) => e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask').sort((a, b) => a.ts - b.ts);
  let last = t0;
  const line = [];
  for (const task of tasks) {
    if (task.ts - last > 3000) line.push(`idle ${((task.ts - last) / 1000).toFixed(0)}`);
    if (task.dur > 3000) {
      const inside = onMain.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur);
      const top = [...selfTimeByEvent([task, ...inside])].sort((a, b) => b[1] - a[1]).slice(0, 2)
        .map(([n, us]) => `${n} ${(us / 1000).toFixed(0)}`).join(' + ');
      line.push(`@${((task.ts - t0) / 1000).toFixed(0)} task ${(task.dur / 1000).toFixed(0)} (${top})`);
    }
    last = Math.max(last, task.ts + task.dur);
  }
  console.log(`  renderer main timeline (ms): ${line.join(' | ')}`);
  if (profile) {
    // JavaScript self time by function up to the ready mark (sampled).
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const self = new Map();
    profile.samples.forEach((id, i) => {
      const f = byId.get(id).callFrame;
      const key = `${f.functionName || '(anonymous)'} ${f.url.replace(/^.*\//, '')}:${f.lineNumber + 1}:${f.columnNumber + 1}`;
      self.set(key, (self.get(key) ?? 0) + (profile.timeDeltas[i] ?? 0));
    });
    console.log('  JavaScript self time by function (sampled):');
    for (const [key, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
      console.log(`    ${(us / 1000).toFixed(1).padStart(6)} ms  ${key}`);
    }
  }
  const requests = events.filter((e) => e.name === 'ResourceSendRequest' || e.name === 'ResourceFinish');
  const sent = new Map();
  for (const e of requests) {
    const d = e.args?.data;
    if (e.name === 'ResourceSendRequest') sent.set(d.requestId, { url: d.url, at: e.ts });
    else if (sent.has(d.requestId)) sent.get(d.requestId).end = e.ts;
  }
  console.log('  requests (sent → finished, ms after navigation):');
  for (const { url, at, end } of sent.values()) {
    console.log(`    ${((at - t0) / 1000).toFixed(0).padStart(4)} → ${end ? ((end - t0) / 1000).toFixed(0).padStart(4) : '   ?'}  ${url.replace(/^vespera:\/\/app/, '')}`);
  }
}
if (runs > 1) {
  console.log(`# medians over ${runs} runs (ms after navigation): ` +
    [...markRuns].map(([name, list]) => `${name} ${median(list).toFixed(0)}`).join(', '));
  console.log(`# renderer main thread CPU up to the first chart, median ${median(cpuRuns).toFixed(0)} ms (${cpuRuns.map((c) => c.toFixed(0)).join(', ')})`);
}
