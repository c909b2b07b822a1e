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
        prepare(k);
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

/** Opens each measured view of the default chart and measures there. Calls check(name, ok, detail)
 *  for every run whose edits were not all drawn; returns the figures by view. */
export async function measureKeystrokes(page, check, { views = ['設定', '命式', '運勢', '暦', '暦の月送り'] } = {}) {
  await page.evaluate(PAGE_HELPERS + KEYSTROKE_HELPERS);
  const count = WARM_UPS + EDITS;
  const settle = () => page.evaluate('__e2e.nextFrame()');
  const figures = {};
  const record = (name, what, result, aim) => {
    check(`${what}: every measured edit had been drawn when the layout was read`, !result.error, result.error);
    if (result.error) return;
    figures[name] = { work: stats(result.work), paint: stats(result.paint) };
    console.log(line(what, result, aim));
  };
  const reset = async () => {
    await page.evaluate(`__e2e.type(${JSON.stringify(YEAR)}, '1990'); __e2e.leave(${JSON.stringify(YEAR)})`);
    await settle();
  };

  for (const view of views) {
    await reset();
    if (view === '設定') {
      // No chart view drawn: the workspace's own share on this machine, to put the others in proportion.
      await page.evaluate(`__keys.tab('設定')`);
      await settle();
      record(view, 'keystroke, 設定 tab (no chart view)', await page.evaluate(
        `__keys.typeYears(${count}, (year) => __e2e.field(${JSON.stringify(YEAR)}).value === year)`));
    } else if (view === '命式') {
      await page.evaluate(`__keys.tab('命式')`);
      await settle();
      record(view, 'keystroke, 命式 tab', await page.evaluate(
        `__keys.typeYears(${count}, (year) => __keys.solarYear().startsWith(year + '年'))`), 'WORK ≤ 8 ms');
    } else if (view === '運勢') {
      await page.evaluate(`__keys.tab('運勢')`);
      await settle();
      await page.evaluate(`__keys.tab('100年運')`);
      await settle();
      record(view, 'keystroke, 運勢 tab on 100年運', await page.evaluate(
        `__keys.typeYears(${count}, (year) => __keys.hundredFirstYear() === Number(year))`), 'WORK ≤ 8 ms, within one frame');
    } else if (view === '暦') {
      await page.evaluate(`__keys.tab('暦')`);
      await settle();
      record(view, 'keystroke, 暦 tab', await page.evaluate(`(() => {
        let before = __keys.gridText();
        return __keys.typeYears(${count}, () => { const now = __keys.gridText(); const changed = now !== before; before = now; return changed; });
      })()`), 'WORK ≤ 8 ms');
    } else if (view === '暦の月送り') {
      await page.evaluate(`__keys.tab('暦')`);
      await settle();
      record(view, '暦 month step (click → next or previous month)', await page.evaluate(`(() => {
        const [y, m] = __keys.monthTitle().match(/\\d+/g).map(Number);
        const back = y * 12 + m >= 2068 * 12 + 12;
        const there = back ? '前の月' : '次の月', home = back ? '次の月' : '前の月';
        const titles = [__keys.monthTitle()];
        return __keys.measure(${count}, () => {}, (k) => __e2e.press(k % 2 === 0 ? there : home), (k) => {
          const title = __keys.monthTitle();
          if (k === 0) titles.push(title);
          return title === titles[k % 2 === 0 ? 1 : 0] && titles[0] !== titles[1];
        });
      })()`), 'within one frame');
    }
  }
  await reset();
  return figures;
}
