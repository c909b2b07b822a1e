// What the page's long tasks were made of: a trace of the main thread with the JavaScript sampling
// profile beside it, each task over the limit printed with its heaviest trace events and functions.
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.execute', 'blink', 'toplevel'];

/** Starts tracing and sampling on the page; `stop()` hands back the main thread's events and the profile. */
export async function startTaskTrace(page) {
  const events = [];
  let done;
  const complete = new Promise((r) => (done = r));
  page.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  page.on('Tracing.tracingComplete', () => done());
  await page.send('Profiler.enable');
  await page.send('Profiler.setSamplingInterval', { interval: 200 });
  await page.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: CATEGORIES } });
  await page.send('Profiler.start');
  return {
    async stop() {
      const profile = (await page.send('Profiler.stop')).result.profile;
      await page.send('Tracing.end');
      await complete;
      // The page's main thread is the one that ran the most tasks with script in them.
      const count = new Map();
      for (const e of events) if (e.name === 'FunctionCall' || e.name === 'EvaluateScript') count.set(`${e.pid}:${e.tid}`, (count.get(`${e.pid}:${e.tid}`) ?? 0) + 1);
      const main = [...count].sort((a, b) => b[1] - a[1])[0]?.[0];
      return { events: events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' && e.dur !== undefined), profile };
    },
  };
}

const label = (e) => {
  const d = e.args?.data ?? e.args?.beginData ?? {};
  const where = d.functionName || d.url ? ` ${d.functionName ?? ''} ${(d.url ?? '').split('/').pop()}:${d.lineNumber ?? ''}` : '';
  return `${e.name}${d.type ? ` (${d.type})` : ''}${where}`;
};

/** Prints every task longer than `limitMs`: its own events by self time and its sampled functions. */
export function describeLongTasks(events, profile, limitMs) {
  const tasks = events.filter((e) => (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask') && e.dur / 1000 > limitMs);
  console.log(`# traced tasks over ${limitMs} ms: ${tasks.length}`);
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parents = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parents.set(c, n.id);
  for (const task of tasks) {
    const within = events.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    console.log(`task at ${((task.ts - events[0].ts) / 1000).toFixed(0)} ms: ${(task.dur / 1000).toFixed(1)} ms wall, ${((task.tdur ?? task.dur) / 1000).toFixed(1)} ms CPU`);
    // The outermost events inside the task, then self time by event.
    const stack = [];
    const self = new Map();
    for (const e of within) {
      while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= e.ts) stack.pop();
      if (stack.length === 0) console.log(`  ${(e.dur / 1000).toFixed(1).padStart(6)} ms  ${label(e)}`);
      else self.set(label(stack.at(-1)), (self.get(label(stack.at(-1))) ?? 0) - e.dur);
      self.set(label(e), (self.get(label(e)) ?? 0) + e.dur);
      stack.push(e);
    }
    for (const e of within.filter((x) => x.name === 'Layout'))
      console.log(`  layout ${(e.dur / 1000).toFixed(1)} ms: ${JSON.stringify(e.args?.beginData ?? {})} ${JSON.stringify(e.args?.endData?.layoutRoots?.length ?? '')}`);
    console.log('  self time by event:');
    for (const [key, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 10)) console.log(`  ${(us / 1000).toFixed(1).padStart(6)} ms  ${key}`);
    // Samples inside the task, by function, and by the calling chain of the heaviest ones.
    let t = profile.startTime;
    const fnSelf = new Map();
    const chains = new Map();
    profile.samples.forEach((id, i) => {
      t += profile.timeDeltas[i] ?? 0;
      if (t < task.ts || t > task.ts + task.dur) return;
      const key = (n) => `${n.callFrame.functionName || '(anonymous)'}@${n.callFrame.url.split('/').pop()}:${n.callFrame.lineNumber + 1}`;
      const node = byId.get(id);
      fnSelf.set(key(node), (fnSelf.get(key(node)) ?? 0) + (profile.timeDeltas[i] ?? 0));
      const chain = [];
      for (let p = id; p !== undefined && chain.length < 8; p = parents.get(p)) chain.push(key(byId.get(p)));
      const c = chain.join(' < ');
      chains.set(c, (chains.get(c) ?? 0) + (profile.timeDeltas[i] ?? 0));
    });
    console.log('  sampled functions (self):');
    for (const [key, us] of [...fnSelf].sort((a, b) => b[1] - a[1]).slice(0, 12)) console.log(`  ${(us / 1000).toFixed(1).padStart(6)} ms  ${key}`);
    console.log('  heaviest call chains:');
    for (const [key, us] of [...chains].sort((a, b) => b[1] - a[1]).slice(0, 6)) console.log(`  ${(us / 1000).toFixed(1).padStart(6)} ms  ${key}`);
  }
}
