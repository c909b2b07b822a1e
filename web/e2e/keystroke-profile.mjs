// Where a burst of keystrokes spends the main thread, in the real host: a trace of 40 year edits
// with one view open, summed by trace event (script, style, layout, paint …) per edit, and with
// VESPERA_PROFILE_JS=1 the JavaScript sampling profile of the same burst by function (self time;
// the sampler slows scheduling calls down, so the trace alone gives truer proportions).
// Prints; checks nothing.
// Run inside a display:
//   VESPERA_PROFILE_VIEW=命式|運勢|暦|設定 xvfb-run -a node --experimental-websocket e2e/keystroke-profile.mjs [path/to/vespera]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, PAGE_HELPERS, stop } from './desktop/harness.mjs';
import { cpuPhases, measureKeystrokes, selfTimeByEvent, traceMainThread } from './desktop/keystrokes.mjs';

const view = process.env.VESPERA_PROFILE_VIEW ?? '命式';
const EDITS = 40;
const home = mkdtempSync(join(tmpdir(), 'vespera-profile-'));
const app = await launch(home);
const { page } = app;
await page.evaluate(PAGE_HELPERS);
// Loads the helpers and warms the page up on the view.
await measureKeystrokes(page, () => {}, { views: [view], trace: false });
if (view === '運勢') await page.evaluate(`__keys.tab('運勢')`), await page.evaluate(`__keys.tab('100年運')`);
else await page.evaluate(`__keys.tab('${view}')`);
await page.evaluate('__e2e.nextFrame()');

const sampling = process.env.VESPERA_PROFILE_JS === '1';
if (sampling) {
  await page.send('Profiler.enable');
  await page.send('Profiler.setSamplingInterval', { interval: 100 });
  await page.send('Profiler.start');
}
const { events: onMain } = await traceMainThread(page, `__keys.typeYears(${EDITS}, () => true)`);
const { result } = sampling ? await page.send('Profiler.stop') : { result: null };
await stop(app);
rmSync(home, { recursive: true, force: true });

const self = selfTimeByEvent(onMain);
console.log(`# ${view}: main-thread self time per edit by trace event (${EDITS} edits)`);
for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 14)) {
  console.log(`  ${(us / 1000 / EDITS).toFixed(2).padStart(6)} ms  ${name}`);
}
const phases = cpuPhases(onMain, EDITS, 'input');
console.log(`  CPU per edit: script ${phases.script.toFixed(2)} ms, style ${phases.style.toFixed(2)} ms, ` +
  `layout ${phases.layout.toFixed(2)} ms, frame paint ${phases.frame.toFixed(2)} ms`);
const styleEvents = onMain.filter((e) => e.name === 'UpdateLayoutTree');
const elements = styleEvents.map((e) => e.args?.elementCount ?? e.args?.endData?.elementCount).filter((n) => n !== undefined);
if (elements.length) console.log(`  style recalculations touched ${Math.round(elements.reduce((a, b) => a + b, 0) / EDITS)} elements per edit`);

const layouts = onMain.filter((e) => e.name === 'Layout');
if (layouts.length) {
  const dirty = layouts.map((e) => e.args?.beginData?.dirtyObjects ?? 0);
  const total = layouts.map((e) => e.args?.beginData?.totalObjects ?? 0);
  console.log(`  ${(layouts.length / EDITS).toFixed(1)} layouts per edit, ${Math.round(dirty.reduce((a, b) => a + b, 0) / EDITS)} dirty of ${Math.max(...total)} objects per edit`);
  // By place in its task (the editing command's own layout, then the one after React's commit):
  // whether a layout is confined to a subtree, and what it costs for how many objects.
  const tasks = onMain.filter((e) => e.name === 'RunTask' && layouts.some((l) => l.ts >= e.ts && l.ts < e.ts + e.dur));
  const byPlace = [];
  for (const task of tasks) {
    layouts
      .filter((l) => l.ts >= task.ts && l.ts < task.ts + task.dur)
      .sort((a, b) => a.ts - b.ts)
      .forEach((l, i) => (byPlace[i] ??= []).push(l));
  }
  byPlace.forEach((list, i) => {
    const mean = (f) => list.reduce((sum, l) => sum + f(l), 0) / list.length;
    const partial = list.filter((l) => l.args?.beginData?.partialLayout).length;
    console.log(`  layout #${i + 1} of its task (${list.length}×): ${(mean((l) => l.dur) / 1000).toFixed(2)} ms, ` +
      `${Math.round(mean((l) => l.args?.beginData?.dirtyObjects ?? 0))} dirty of ${Math.round(mean((l) => l.args?.beginData?.totalObjects ?? 0))} objects laid out, ${partial} confined to a subtree`);
  });
}
if (process.env.VESPERA_PROFILE_DUMP) writeFileSync(join(tmpdir(), `keystroke-trace-${view}.json`), JSON.stringify(onMain));

// The sampling profile, self time by function.
if (!sampling) process.exit(0);
const { nodes, samples, timeDeltas } = result.profile;
const byId = new Map(nodes.map((n) => [n.id, n]));
const fnSelf = new Map();
samples.forEach((id, i) => {
  const { functionName, url, lineNumber } = byId.get(id).callFrame;
  const key = `${functionName || '(anonymous)'} ${url ? url.split('/').pop() + ':' + (lineNumber + 1) : ''}`;
  fnSelf.set(key, (fnSelf.get(key) ?? 0) + (timeDeltas[i] ?? 0));
});
console.log(`# ${view}: JavaScript self time per edit by function`);
for (const [key, us] of [...fnSelf].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
  console.log(`  ${(us / 1000 / EDITS).toFixed(2).padStart(6)} ms  ${key}`);
}
writeFileSync(join(tmpdir(), `keystroke-profile-${view}.cpuprofile`), JSON.stringify(result.profile));
