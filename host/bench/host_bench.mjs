// Host figures through the page's own debugging port: cold start to a loaded page (median of 5)
// and bridge round trips per second for a trivial plugin:sql|select.
// Usage: node --experimental-websocket host/bench/host_bench.mjs build/native/app/vespera
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const host = process.argv[2];
if (!host) {
  console.error('usage: host_bench.mjs PATH_TO_VESPERA');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function pageSocket(port, deadline) {
  while (Date.now() < deadline) {
    try {
      const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
      const page = targets.find((t) => t.type === 'page' && t.webSocketDebuggerUrl);
      if (page) return page.webSocketDebuggerUrl;
    } catch {}
    await sleep(20);
  }
  throw new Error('no page target');
}

function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    let id = 0;
    const waiting = new Map();
    ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && waiting.has(msg.id)) {
        waiting.get(msg.id)(msg);
        waiting.delete(msg.id);
      }
    };
    ws.onerror = reject;
    ws.onopen = () =>
      resolve({
        evaluate(expression) {
          return new Promise((done) => {
            const n = ++id;
            waiting.set(n, (msg) => done(msg.result?.result?.value));
            ws.send(JSON.stringify({ id: n, method: 'Runtime.evaluate', params: { expression, awaitPromise: true, returnByValue: true } }));
          });
        },
        close: () => ws.close(),
      });
  });
}

async function launch(port) {
  const home = mkdtempSync(join(tmpdir(), 'vespera-bench-'));
  const started = performance.now();
  const child = spawn(host, ['--remote-debugging-port', String(port)], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home },
    stdio: 'ignore',
  });
  const page = await connect(await pageSocket(port, Date.now() + 60_000));
  while ((await page.evaluate("document.documentElement.dataset.vesperaReady === 'true'")) !== true) await sleep(10);
  const ms = performance.now() - started;
  return { child, page, ms, home };
}

function stop({ child, page, home }) {
  page.close();
  child.kill('SIGTERM');
  rmSync(home, { recursive: true, force: true });
}

const starts = [];
for (let i = 0; i < 5; i++) {
  const run = await launch(9400 + i);
  starts.push(run.ms);
  if (i < 4) stop(run);
  else {
    const rate = await run.page.evaluate(`(async () => {
      const h = window.__VESPERA_HOST__;
      await h.invoke('plugin:sql|load', { db: 'sqlite:bench.db' });
      const n = 2000;
      const t0 = performance.now();
      for (let k = 0; k < n; k++) await h.invoke('plugin:sql|select', { db: 'sqlite:bench.db', query: 'SELECT 1 AS one', values: [] });
      return n / ((performance.now() - t0) / 1000);
    })()`);
    stop(run);
    starts.sort((a, b) => a - b);
    console.log(`cold start to page loaded: median ${starts[2].toFixed(0)} ms (runs: ${starts.map((s) => s.toFixed(0)).join(', ')})`);
    console.log(`bridge round trips (plugin:sql|select): ${rate.toFixed(0)} per second`);
  }
}
