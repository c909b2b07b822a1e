// Register figures in the real host with 10,000 generated clients: the load, a search keystroke over
// the whole register, and the background tagging of a register that has no tags (its total time and
// the longest task it leaves the page). Prints the figures; it passes or fails nothing.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/register-bench.mjs [path/to/vespera]
// With VESPERA_TRACE_TAGS=1 the tagging start is traced (figures then count the tracing too) and the
// long tasks are printed with what ran inside them.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { connect, host, sleep } from './desktop/harness.mjs';
import { describeLongTasks, startTaskTrace } from './longTasks.mjs';
import { raiseProgram } from './programPrecedence.mjs';

const CLIENTS = 10_000;
const port = Number(process.env.VESPERA_E2E_PORT ?? 9600) + 50;
const step = (text) => console.error(`# ${text}`);

async function launch(home) {
  const child = spawn(host, ['--remote-debugging-port', String(port)], {
    env: { ...process.env, QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'xcb' },
    stdio: 'ignore',
  });
  let url;
  for (const started = performance.now(); !url; await sleep(25)) {
    if (performance.now() - started > 60_000) throw new Error('the host did not open its debugging port');
    try {
      const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
      url = targets.find((t) => t.type === 'page' && t.url.startsWith('vespera://'))?.webSocketDebuggerUrl;
    } catch {}
  }
  const page = await connect(url);
  // CPU time of the page's thread: on a shared, busy machine the wall-clock figures also count the
  // time the page was not given a processor; this one does not.
  await page.send('Performance.enable', { timeDomain: 'threadTicks' });
  const threadMs = async () =>
    1000 * ((await page.send('Performance.getMetrics')).result?.metrics ?? []).find((m) => m.name === 'ThreadTime')?.value;
  const evaluate = async (expression, ms = 5000) => {
    // A call made while the page reloads may never be answered; the caller simply asks again.
    const msg = await Promise.race([page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }),
                                    sleep(ms).then(() => ({}))]);
    if (msg.result?.exceptionDetails) throw new Error(msg.result.exceptionDetails.exception?.description ?? 'script error');
    return msg.result?.result?.value;
  };
  const until = async (expression, ms = 60_000) => {
    for (const started = performance.now(); !(await evaluate(expression)); await sleep(20))
      if (performance.now() - started > ms) throw new Error(`timed out waiting for ${expression}`);
  };
  return {
    page, evaluate, until, threadMs, pid: child.pid,
    async stop() {
      page.close();
      child.kill('SIGTERM');
      await new Promise((r) => child.once('exit', r));
    },
  };
}

const python = (script, ...args) => execFileSync('python3', ['-c', script, ...args], { encoding: 'utf8' });

const GENERATE = `import json, random, sqlite3, sys
random.seed(7)
con = sqlite3.connect(sys.argv[1])
family = ['山田', '佐藤', '鈴木', '高橋', '田中', '伊藤', '渡辺', '中村', '小林', '加藤', 'Smith', 'ｙａｍａ']
given = ['花子', '太郎', '一郎', '美咲', '翔', '陽菜', '蓮', '結衣']
placeholder = json.dumps({'takao-standard': {'nikkan': '', 'kakuryoku': []}, 'shugakuin': {'nikkan': '', 'kakuryoku': []}})
rows = []
for i in range(int(sys.argv[2])):
    y, m, d = random.randint(1930, 2015), random.randint(1, 12), random.randint(1, 28)
    dates = ['%d-%02d-%02d' % (random.randint(2015, 2025), random.randint(1, 12), random.randint(1, 28)) for _ in range(random.randint(1, 4))]
    rows.append(('gen-%05d' % i, random.choice(family) + ' ' + random.choice(given), '%d-%02d-%02d' % (y, m, d),
                 None if i % 5 == 0 else '%02d:%02d' % (random.randint(0, 23), random.randint(0, 59)),
                 random.choice(['male', 'female']), 1_600_000_000_000 + i * 60_000, '', '[]', json.dumps(dates),
                 'メモ %d 転職・恋愛の相談' % i if i % 3 == 0 else '', placeholder, '{}'))
con.executemany('INSERT INTO customers VALUES (?,?,?,?,?,?,?,?,?,?,?,?)', rows)
con.commit()`;

const COUNT = `[...document.querySelectorAll('span')].find((s) => /^\\d+件$/.test(s.textContent))?.textContent`;
const home = mkdtempSync(join(tmpdir(), 'vespera-bench-'));
const database = join(home, 'app.vespera', 'vespera.db');
try {
  // 1. The program creates its database; 2. the generated clients go in with placeholder tags.
  step('first start');
  let app = await launch(home);
  // 0件 shows from the first render; the database exists once the register has finished loading.
  await app.until(`${COUNT} === '0件' && !document.body.innerText.includes('読み込み中…')`);
  step('database created');
  await app.stop();
  python(GENERATE, database, String(CLIENTS));
  step('clients generated');

  // 3. The load figure, over a few starts (tags are complete, so nothing runs in the background).
  const loads = [];
  let priority = 'not raised';
  for (let i = 0; i < 3; i++) {
    if (i > 0) await app.stop();
    app = await launch(home);
    priority = raiseProgram(app.pid);
    await app.until(`${COUNT} === '${CLIENTS}件'`);
    loads.push(await app.evaluate(`performance.getEntriesByName('vespera-register-load')[0].duration`));
  }
  step('loads measured');
  // The keystrokes start once the work that follows a load (search keys, sort ranks) is done.
  await sleep(1000);
  // 4. Search keystrokes: from the input event until the filtered register has rendered. The sequence
  // is typed five times; each keystroke's figure is its median, so one pause of a busy machine does
  // not stand for the keystroke (the slowest single time is printed too).
  const TEXTS = ['山', '山田', '山田 花', '2024', '2024/3', '5', 'ＹＡＭＡ', '転職', 'x', ''];
  const searches = await app.evaluate(`(async () => {
    const label = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === '名簿を検索');
    const field = document.getElementById(label.htmlFor);
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    const times = ${JSON.stringify(TEXTS)}.map(() => []);
    for (let round = 0; round < 5; round++) {
      for (const [i, text] of ${JSON.stringify(TEXTS)}.entries()) {
        const t0 = performance.now();
        setValue.call(field, text);
        field.dispatchEvent(new Event('input', { bubbles: true }));
        // React renders the input's update in the microtasks after the event; the timer runs after them.
        await new Promise((r) => setTimeout(r, 0));
        times[i].push(performance.now() - t0);
        await new Promise((r) => setTimeout(r, 30)); // a typist's pace
      }
    }
    return times;
  })()`, 120_000);
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  // The same keystrokes once more, one call each, with the page thread's CPU time around each call
  // (less that of a call that only waits for the timer).
  const KEY = (text) => `(async () => {
    const label = [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === '名簿を検索');
    const field = document.getElementById(label.htmlFor);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, ${JSON.stringify(text)});
    field.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise((r) => setTimeout(r, 0));
  })()`;
  const cpuOf = async (expression) => {
    const t0 = await app.threadMs();
    await app.evaluate(expression);
    return (await app.threadMs()) - t0;
  };
  const idle = [];
  for (let i = 0; i < 5; i++) idle.push(await cpuOf('new Promise((r) => setTimeout(r, 0))'));
  const searchCpu = TEXTS.map(() => []);
  for (let round = 0; round < 3; round++)
    for (const [i, text] of TEXTS.entries()) searchCpu[i].push(Math.max(0, (await cpuOf(KEY(text))) - median(idle)));
  step('searches measured');
  // 5. A register without tags: clear them between two starts.
  python(`import sqlite3, sys
con = sqlite3.connect(sys.argv[1]); con.execute("UPDATE customers SET cached_tags = '{}'"); con.commit()`, database);
  await app.stop();
  app = await launch(home);
  raiseProgram(app.pid);
  const trace = process.env.VESPERA_TRACE_TAGS === '1' ? await startTaskTrace(app.page) : null;
  // Samples of (page clock, page thread CPU) while it runs, to bracket the tagging afterwards.
  const samples = [];
  for (const started = performance.now(); ; await sleep(20)) {
    if (performance.now() - started > 120_000) throw new Error('the background tags did not finish');
    const now = await app.evaluate(`performance.getEntriesByName('vespera-register-tags').length > 0 ? -1 : performance.now()`);
    samples.push([now, await app.threadMs()]);
    if (now === -1) break;
  }
  // Long tasks are buffered by the page, so the observer sees those that ran before it was made.
  const tags = await app.evaluate(`new Promise((resolve) => {
    const longTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) longTasks.push({ start: e.startTime, duration: e.duration }); })
      .observe({ type: 'longtask', buffered: true });
    setTimeout(() => resolve(longTasks), 200);
  }).then((longTasks) => {
    window.__longTasks = longTasks;
    const m = performance.getEntriesByName('vespera-register-tags')[0];
    const during = window.__longTasks.filter((t) => t.start >= m.startTime && t.start < m.startTime + m.duration);
    return { start: m.startTime, duration: m.duration, longest: Math.max(0, ...during.map((t) => t.duration)), over50: during.length,
             boot: window.__longTasks.filter((t) => t.start < m.startTime).map((t) => Math.round(t.duration)) };
  })`);
  const traced = trace ? await trace.stop() : null;
  await app.stop();
  // From the last sample before the tagging began to the first after it ended.
  const before = samples.filter(([now]) => now !== -1 && now <= tags.start).at(-1) ?? samples[0];
  const tagsCpu = samples.at(-1)[1] - before[1];
  const tagged = python(`import json, sqlite3, sys
con = sqlite3.connect(sys.argv[1])
print(sum(1 for (t,) in con.execute('SELECT cached_tags FROM customers') if len(json.loads(t)) == 2 and json.loads(t)['takao-standard']['nikkan']))`, database).trim();

  const fmt = (n) => n.toFixed(1);
  const verdict = (value, limit) => `${value <= limit ? 'met' : 'NOT met'} (limit ${limit} ms)`;
  console.log(`register of ${CLIENTS} clients in the real host (machine load average ${loadavg()[0].toFixed(1)} at the end; program priority ${priority})`);
  console.log(`load (read, decode, store): ${loads.map(fmt).join(' / ')} ms — slowest ${verdict(Math.max(...loads), 300)}`);
  const medians = searches.map(median);
  console.log(`search keystroke to rendered result, median of 5 per keystroke: ${medians.map(fmt).join(' ')} ms`);
  console.log(`  median of those ${fmt(median(medians))} ms — ${verdict(median(medians), 16)}; slowest keystroke's median ${fmt(Math.max(...medians))} ms — ${verdict(Math.max(...medians), 16)}`);
  console.log(`  slowest single keystroke of the 50: ${fmt(Math.max(...searches.flat()))} ms`);
  const cpuMedians = searchCpu.map(median);
  console.log(`  page-thread CPU per keystroke (median of 3): max ${fmt(Math.max(...cpuMedians))} ms, each ${cpuMedians.map(fmt).join(' ')}`);
  console.log(`background tags for all ${CLIENTS}: ${fmt(tags.duration)} ms — ${verdict(tags.duration, 3000)}; rows tagged in the file: ${tagged}`);
  console.log(`  page-thread CPU while tagging: about ${fmt(tagsCpu)} ms`);
  console.log(`tasks over 50 ms while tagging: ${tags.over50}, longest ${fmt(tags.longest)} ms — ${tags.over50 === 0 ? 'met' : 'NOT met'} (limit: none over 50 ms)`);
  console.log(`long tasks before tagging began (page start): ${tags.boot.join(', ') || 'none'} ms`);
  if (traced) {
    describeLongTasks(traced.events, traced.profile, 50);
    if (process.env.VESPERA_TRACE_FILE) writeFileSync(process.env.VESPERA_TRACE_FILE, JSON.stringify(traced));
  }
} finally {
  rmSync(home, { recursive: true, force: true });
}
