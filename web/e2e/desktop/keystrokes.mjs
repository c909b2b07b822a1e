// Keystroke and month-step figures in the real host, shared by the figures scenario and the
// profiling script. WORK is the main thread's share of one edit: from dispatching the input to
// the end of React's commit plus a forced layout. PAINT is the time from the same dispatch to the
// end of the next frame the page drew (its animation frame, style, layout and paint done).
import { PAGE_HELPERS } from './harness.mjs';

export const WARM_UPS = 10;
export const EDITS = 50;
const YEAR = '年（1897–2068）';

const KEYSTROKE_HELPERS = `
  window.__keys = {
    tab(name) {
      const t = [...document.querySelectorAll('[role=tab]')].find((b) => b.textContent.trim() === name);
      t.click();
      return t.getAttribute('aria-selected') === 'true';
    },
    // The frame after the commit: its animation frame callbacks run, then style, layout and
    // paint; a message posted from the callback is handled once that frame is done.
    painted() {
      return new Promise((done) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now());
        channel.port2.postMessage(0);
      }));
    },
    // React commits a discrete event's update in a microtask queued during the event, so a
    // microtask queued after the dispatch runs after that commit.
    async measure(count, prepare, act, committed) {
      const work = [], paint = [];
      for (let k = 0; k < count; k++) {
        // Focus and selection in a task of their own, so the edit's task holds only the edit.
        prepare(k);
        await new Promise((r) => setTimeout(r, 0));
        const t0 = performance.now();
        act(k);
        await new Promise((r) => queueMicrotask(r));
        void document.body.offsetHeight;
        const t1 = performance.now();
        if (!committed(k)) return { error: 'edit ' + k + ' had not been drawn when the layout was read' };
        const t2 = await this.painted();
        work.push(t1 - t0);
        paint.push(t2 - t0);
        // A reader's keystrokes come a few frames apart.
        await new Promise((r) => setTimeout(r, 30));
      }
      return { work, paint };
    },
    // One birth year per edit into the year field, with check(year) telling whether the view shows it.
    typeYears(count, check) {
      const field = __e2e.field(${JSON.stringify(YEAR)});
      const year = (k) => String(1930 + (k % 60));
      return this.measure(count, () => { field.focus(); field.select(); },
        (k) => document.execCommand('insertText', false, year(k)), (k) => check(year(k)));
    },
    // The solar year the 命式 tab states for the chart.
    solarYear() {
      const entry = [...document.querySelectorAll('dl > div')].find((d) => d.querySelector('dt')?.textContent === '節年');
      return entry?.querySelector('dd')?.textContent ?? '';
    },
    // The hundred-year table's first drawn row states its year and its age (row index - 2).
    hundredFirstYear() {
      const row = [...document.querySelectorAll('[role=table][aria-label="100年運表"] [role=row][aria-rowindex]')][0];
      if (!row) return null;
      return Number(row.children[1].textContent.match(/^\\d+/)[0]) - (Number(row.getAttribute('aria-rowindex')) - 2);
    },
    // Every day cell's stars follow the chart's day stem, which a new birth year always changes.
    gridText() { return [...document.querySelectorAll('button[data-date]')].map((b) => b.textContent).join('|'); },
    monthTitle() { return document.querySelector('nav[aria-label="表示する月"] h3')?.textContent; },
  };`;

const stats = (times) => {
  const sorted = [...times].slice(WARM_UPS).sort((a, b) => a - b);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  return { median, max: sorted.at(-1) };
};

const line = (what, result, aim) => {
  const work = stats(result.work);
  const paint = stats(result.paint);
  return `figure: ${what}: WORK median ${work.median.toFixed(2)} ms, max ${work.max.toFixed(2)} ms; ` +
    `to the next painted frame median ${paint.median.toFixed(1)} ms, max ${paint.max.toFixed(1)} ms ` +
    `(${EDITS} after ${WARM_UPS} warm-ups${aim ? `; aim: ${aim}` : ''})`;
};

const TRACED_EDITS = 20;
const TRACE_CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'blink', 'toplevel'];

/** Runs the expression (a burst of edits) under the trace and returns the events of the page's
 *  main thread (the thread that dispatched the most events). */
export async function traceMainThread(page, expression) {
  const events = [];
  let done;
  page.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  page.on('Tracing.tracingComplete', () => done());
  const traced = new Promise((r) => (done = r));
  await page.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: TRACE_CATEGORIES } });
  const result = await page.evaluate(expression);
  await page.send('Tracing.end');
  await traced;
  const count = new Map();
  for (const e of events) if (e.name === 'EventDispatch') count.set(`${e.pid}:${e.tid}`, (count.get(`${e.pid}:${e.tid}`) ?? 0) + 1);
  const main = [...count].sort((a, b) => b[1] - a[1])[0]?.[0];
  return { result, events: events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' && e.dur !== undefined) };
}

/** Main-thread CPU time per edit by phase, over the tasks that dispatched an event of the type
 *  (each holds one edit: its dispatch, React's commit, the forced layout). Thread time, unlike the
 *  wall clock, hardly moves with the load of other programs on the machine. */
export function cpuPhases(events, edits, eventType) {
  const time = (e) => (e.tdur ?? e.dur) / 1000;
  const inside = (task) => (e) => e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur;
  const dispatches = events.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === eventType);
  const tasks = events.filter((e) => e.name === 'RunTask' && dispatches.some(inside(e)));
  let total = 0, style = 0, layout = 0;
  for (const task of tasks) {
    const within = events.filter(inside(task));
    total += time(task);
    style += within.filter((e) => e.name === 'UpdateLayoutTree').reduce((sum, e) => sum + time(e), 0);
    layout += within.filter((e) => e.name === 'Layout').reduce((sum, e) => sum + time(e), 0);
  }
  const frame = events.filter((e) => e.name === 'WebFrameWidgetImpl::UpdateLifecycle').reduce((sum, e) => sum + time(e), 0);
  return { script: (total - style - layout) / edits, style: style / edits, layout: layout / edits, frame: frame / edits };
}

/** Opens each measured view of the default chart and measures there. Calls check(name, ok, detail)
 *  for every run whose edits were not all drawn; returns the figures by view. */
export async function measureKeystrokes(page, check, { views = ['設定', '命式', '運勢', '暦', '暦の月送り'], trace = true } = {}) {
  await page.evaluate(PAGE_HELPERS + KEYSTROKE_HELPERS);
  const count = WARM_UPS + EDITS;
  const settle = () => page.evaluate('__e2e.nextFrame()');
  const figures = {};
  const open = async (...tabs) => {
    for (const tab of tabs) {
      await page.evaluate(`__keys.tab('${tab}')`);
      await settle();
    }
  };
  const reset = async () => {
    await page.evaluate(`__e2e.type(${JSON.stringify(YEAR)}, '1990'); __e2e.leave(${JSON.stringify(YEAR)})`);
    await settle();
  };
  const typing = (check) => (n) => `__keys.typeYears(${n}, ${check})`;
  const VIEWS = {
    // No chart view drawn: the workspace's own share on this machine, to put the others in proportion.
    設定: { tabs: ['設定'], what: 'keystroke, 設定 tab (no chart view)', event: 'input',
      run: typing(`(year) => __e2e.field(${JSON.stringify(YEAR)}).value === year`) },
    命式: { tabs: ['命式'], what: 'keystroke, 命式 tab', event: 'input', aim: 'WORK ≤ 8 ms',
      run: typing(`(year) => __keys.solarYear().startsWith(year + '年')`) },
    運勢: { tabs: ['運勢', '100年運'], what: 'keystroke, 運勢 tab on 100年運', event: 'input', aim: 'WORK ≤ 8 ms, within one frame',
      run: typing(`(year) => __keys.hundredFirstYear() === Number(year)`) },
    暦: { tabs: ['暦'], what: 'keystroke, 暦 tab', event: 'input', aim: 'WORK ≤ 8 ms',
      run: (n) => `(() => {
        let before = __keys.gridText();
        return __keys.typeYears(${n}, () => { const now = __keys.gridText(); const changed = now !== before; before = now; return changed; });
      })()` },
    暦の月送り: { tabs: ['暦'], what: '暦 month step (click → next or previous month)', event: 'click', aim: 'within one frame',
      run: (n) => `(() => {
        const [y, m] = __keys.monthTitle().match(/\\d+/g).map(Number);
        const back = y * 12 + m >= 2068 * 12 + 12;
        const there = back ? '前の月' : '次の月', home = back ? '次の月' : '前の月';
        const titles = [__keys.monthTitle()];
        return __keys.measure(${n}, () => {}, (k) => __e2e.press(k % 2 === 0 ? there : home), (k) => {
          const title = __keys.monthTitle();
          if (k === 0) titles.push(title);
          return title === titles[k % 2 === 0 ? 1 : 0] && titles[0] !== titles[1];
        });
      })()` },
  };

  for (const name of views) {
    const view = VIEWS[name];
    await reset();
    await open(...view.tabs);
    const result = await page.evaluate(view.run(count));
    check(`${view.what}: every measured edit had been drawn when the layout was read`, !result.error, result.error);
    if (result.error) continue;
    figures[name] = { work: stats(result.work), paint: stats(result.paint) };
    console.log(line(view.what, result, view.aim));
    if (!trace) continue;
    const { events } = await traceMainThread(page, view.run(TRACED_EDITS));
    const { script, style, layout, frame } = cpuPhases(events, TRACED_EDITS, view.event);
    figures[name].cpu = script + style + layout;
    console.log(`figure:   main-thread CPU per edit (trace of ${TRACED_EDITS} more): script (engine, React, DOM) ${script.toFixed(2)} ms ` +
      `+ style ${style.toFixed(2)} ms + layout ${layout.toFixed(2)} ms = ${(script + style + layout).toFixed(2)} ms; the next frame's paint ${frame.toFixed(2)} ms`);
  }
  await reset();
  return figures;
}

/** Self time per event name: an event's `cost` (its duration unless told) less that of the events directly inside it. */
export function selfTimeByEvent(events, cost = (e) => e.dur) {
  const sorted = [...events].sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map();
  const stack = [];
  for (const e of sorted) {
    while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= e.ts) stack.pop();
    const parent = stack.at(-1);
    if (parent) self.set(parent.name, (self.get(parent.name) ?? 0) - cost(e));
    self.set(e.name, (self.get(e.name) ?? 0) + cost(e));
    stack.push(e);
  }
  return self;
}
