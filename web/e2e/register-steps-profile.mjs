// Why single scroll steps of the 名簿 table take long, in the real host with 10,000 generated clients.
// Runs the views bench's sequence (quick register keystrokes, three openings, 1500 px jumps, three-row
// steps, frames scrolled 132 px each) traced, then prints for every step over 16 ms its wall time, the
// CPU time of the page's main thread within it (when far less, the thread waited for a core) and the
// garbage collection inside it; every full collection and sweep finish, where it fell; the sizes of
// the JavaScript heap the collections report; and the CPU time per frame of each thread of the
// program while frames are scrolled, and while frames change a 2 px square alone.
// Tracing slows every step: read causes here, figures in the bench. Prints; checks nothing.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/register-steps-profile.mjs [path/to/vespera]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, stop } from './desktop/harness.mjs';
import { raiseProgram } from './programPrecedence.mjs';
import { cpuMsOf, programProcesses, readStat, threadsOf } from './programProcesses.mjs';
import { BENCH_HELPERS, generateRegister, untilLoaded, untilStartupSettled } from './registerClients.mjs';

const CLIENTS = 10_000;
const STEPS = 120;
const FRAMES = 240;
const LIMIT_MS = 16;
const KEYS = `['山', '山田', '山田 花', '2024', '2024/3', '5', 'ＹＡＭＡ', '転職', 'x', '']`;
const CATEGORIES = ['devtools.timeline', 'v8', 'v8.gc', 'disabled-by-default-v8.gc', 'blink_gc', 'cppgc', 'toplevel', '__metadata'];
const COLLECTOR = /^(MajorGC|MinorGC|CppGC\.\w+|V8\.GC\w*)$/;

/** CPU ms of every thread of the program (host and web engine processes), by process and thread name. */
function threadCpu(hostPid) {
  const cpu = new Map();
  for (const { pid, comm } of programProcesses(hostPid))
    for (const tid of threadsOf(pid)) {
      const stat = readStat(`/proc/${pid}/task/${tid}/stat`);
      if (stat) cpu.set(`${comm}/${stat.comm}#${tid}`, cpuMsOf(stat.fields));
    }
  return cpu;
}

const home = mkdtempSync(join(tmpdir(), 'vespera-steps-profile-'));
try {
  await generateRegister(home, CLIENTS);
  const app = await launch(home);
  const { page } = app;
  raiseProgram(app.child.pid);
  await untilLoaded(page, CLIENTS);
  await untilStartupSettled(page);
  await page.evaluate(BENCH_HELPERS);
  await page.evaluate('new Promise((r) => setTimeout(r, 1000))');

  const events = [];
  let finished;
  const traced = new Promise((resolve) => (finished = resolve));
  page.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  page.on('Tracing.tracingComplete', () => finished());
  await page.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: CATEGORIES } });
  // Marks in the trace: each names what follows it.
  const mark = (text) => page.evaluate(`console.timeStamp(${JSON.stringify(text)})`);
  await mark('quick register keystrokes');
  await page.evaluate(`__bench.typeEach(__bench.field('名簿を検索'), ${KEYS})`);
  for (let i = 0; i < 3; i++) {
    await mark('opening the tab');
    await page.evaluate(`__bench.open('名簿')`);
    await page.evaluate(`__bench.timed(() => __e2e.press('命式'))`);
    await page.evaluate('__e2e.nextFrame()');
  }
  await page.evaluate(`__bench.open('名簿')`);
  const steps = (px, name) =>
    page.evaluate(`(async () => {
      const el = __bench.scroller();
      const times = [];
      for (let i = 1; i <= ${STEPS}; i++) {
        console.timeStamp('${name} ' + i);
        times.push(await __bench.timed(() => { el.scrollTop = i * ${px}; el.dispatchEvent(new Event('scroll')); }));
      }
      console.timeStamp('back to the top');
      el.scrollTop = 0;
      el.dispatchEvent(new Event('scroll'));
      await __bench.settle();
      return times;
    })()`);
  const phases = { jump: await steps(1500, 'jump'), 'three rows': await steps(132, 'three rows') };
  // The same number of frames changing a 2 px square alone: what a frame costs the program whatever
  // the page draws (the host puts the whole window together again for each).
  await mark('frames of a 2 px square');
  const square0 = threadCpu(app.child.pid);
  await page.evaluate(`new Promise((resolve) => {
    const square = document.createElement('div');
    square.style.cssText = 'position:fixed;left:0;top:0;width:2px;height:2px;z-index:99';
    document.body.append(square);
    let n = 0;
    const tick = () => {
      square.style.background = n % 2 ? 'red' : 'blue';
      if (++n < ${FRAMES}) requestAnimationFrame(tick);
      else { square.remove(); resolve(); }
    };
    requestAnimationFrame(tick);
  })`);
  const square1 = threadCpu(app.child.pid);
  await mark('frames');
  const cpu0 = threadCpu(app.child.pid);
  const wall0 = Date.now();
  const frames = await page.evaluate(`__bench.frames(132, ${FRAMES})`);
  const frameWall = Date.now() - wall0;
  const cpu1 = threadCpu(app.child.pid);
  await mark('done');
  await page.send('Tracing.end');
  await traced;
  await stop(app);

  const stamps = events.filter((e) => e.name === 'TimeStamp').sort((a, b) => a.ts - b.ts);
  const textOf = (stamp) => stamp?.args?.data?.message ?? 'start';
  const main = `${stamps[0].pid}:${stamps[0].tid}`;
  const onMain = events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' && e.dur !== undefined);
  const collections = onMain.filter((e) => COLLECTOR.test(e.name)).sort((a, b) => a.ts - b.ts);
  const tasks = onMain.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
  const ms = (us) => (us / 1000).toFixed(1);
  const cpuOf = (e) => e.tdur ?? e.dur;
  const where = (e) => textOf(stamps.filter((s) => s.ts <= e.ts).pop());
  const median = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];

  console.log(`register steps with ${CLIENTS} clients, traced; load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
  for (const [name, times] of Object.entries(phases)) {
    const marks = stamps.filter((s) => textOf(s).startsWith(`${name} `));
    const rows = times.map((wall, i) => {
      const from = marks[i].ts;
      const to = stamps.find((s) => s.ts > from)?.ts ?? Infinity;
      const inside = (e) => e.ts >= from && e.ts < to;
      // Outermost collector events only: they nest.
      let end = -1;
      const kinds = new Map();
      for (const e of collections.filter(inside)) {
        if (e.ts < end) continue;
        end = e.ts + e.dur;
        kinds.set(e.name, (kinds.get(e.name) ?? 0) + cpuOf(e));
      }
      const collector = [...kinds.values()].reduce((a, b) => a + b, 0);
      const cpu = tasks.filter(inside).reduce((sum, t) => sum + cpuOf(t), 0);
      return { step: i + 1, wall, cpu, collector, kinds };
    });
    const slow = rows.filter((r) => r.wall > LIMIT_MS).sort((a, b) => b.wall - a.wall);
    console.log(`${name}: median ${median(times).toFixed(1)} ms wall, ${ms(median(rows.map((r) => r.cpu)))} ms main-thread CPU; ${slow.length} of ${times.length} steps over ${LIMIT_MS} ms:`);
    for (const r of slow.slice(0, 10))
      console.log(
        `  step ${String(r.step).padStart(3)}: ${r.wall.toFixed(1)} ms wall, main thread ${ms(r.cpu)} ms CPU, collector ${ms(r.collector)} ms CPU${
          r.kinds.size > 0 ? ` (${[...r.kinds].filter(([, v]) => v >= 100).map(([k, v]) => `${k} ${ms(v)}`).join(', ')})` : ''
        }`,
      );
  }
  const sorted = [...frames].sort((a, b) => a - b);
  console.log(`frames scrolled ${132} px each: intervals median ${median(frames).toFixed(1)} ms, p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(1)} ms, max ${sorted[sorted.length - 1].toFixed(1)} ms over ${frameWall} ms`);
  const perFrame = (before, after) => {
    const perThread = new Map();
    for (const [key, cpu] of after) {
      const spent = cpu - (before.get(key) ?? 0);
      const name = key.replace(/#\d+$/, '');
      if (spent > 0) perThread.set(name, (perThread.get(name) ?? 0) + spent);
    }
    return [...perThread].sort((a, b) => b[1] - a[1]).slice(0, 8).map(([k, v]) => `${k} ${(v / FRAMES).toFixed(1)}`).join(', ');
  };
  console.log(`  CPU ms per frame by thread: ${perFrame(cpu0, cpu1)}`);
  console.log(`  the same with a 2 px square changed each frame instead: ${perFrame(square0, square1)}`);
  console.log('full collections and sweep finishes on the main thread (wall / CPU ms):');
  for (const e of collections.filter((e) => (e.name === 'MajorGC' || e.name === 'CppGC.SweepFinalize') && e.dur > 2000)) {
    const heap = e.args?.usedHeapSizeBefore ? `, JavaScript heap ${(e.args.usedHeapSizeBefore / 1e6).toFixed(1)} → ${(e.args.usedHeapSizeAfter / 1e6).toFixed(1)} MB` : '';
    const epoch = e.args?.epoch !== undefined && e.name.startsWith('CppGC') ? `, Blink heap collection ${e.args.epoch}` : '';
    console.log(`  ${e.name} ${ms(e.dur)} / ${ms(cpuOf(e))} in "${where(e)}"${heap}${epoch}`);
  }
  for (const e of events.filter((e) => e.name === 'V8.GC_Heap_Stats')) {
    const stats = JSON.parse(e.args.stats);
    const used = Object.fromEntries(stats.spaces.map((s) => [s.name, (s.used_size / 1e6).toFixed(1)]));
    console.log(`  heap in "${where(e)}": ${(stats.used_heap_size / 1e6).toFixed(1)} MB, of it old ${used.old_space}, large objects ${used.large_object_space}, young ${used.new_space}`);
  }
} finally {
  rmSync(home, { recursive: true, force: true });
}
