// Shared by every desktop scenario: start the real host under the virtual display, reach its page
// through the loopback debugging port, and count checks.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const host = resolve(process.argv[2] ?? new URL('../../../build/native/app/vespera', import.meta.url).pathname);
export const shots = join(tmpdir(), 'vespera-screens');
mkdirSync(shots, { recursive: true });
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Polls the page until `expression` gives a truthy value, which it returns; false after `ms`. */
export async function waitFor(page, expression, ms = 10_000) {
  const end = performance.now() + ms;
  while (performance.now() < end) {
    const value = await page.evaluate(expression);
    if (value) return value;
    await sleep(50);
  }
  return false;
}
// Two suites may run side by side on one machine; each takes its own port range.
let port = Number(process.env.VESPERA_E2E_PORT ?? 9600);
export const tally = { passed: 0, failed: 0 };

export function check(name, ok, detail = '') {
  if (ok) tally.passed++;
  else tally.failed++;
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${ok || !detail ? '' : `: ${detail}`}`);
}

export async function connect(url) {
  const ws = new WebSocket(url);
  await new Promise((r, j) => ((ws.onopen = r), (ws.onerror = j)));
  let id = 0;
  const waiting = new Map();
  const listeners = new Map();
  ws.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.id && waiting.has(msg.id)) waiting.get(msg.id)(msg), waiting.delete(msg.id);
    else if (msg.method) listeners.get(msg.method)?.(msg.params);
  };
  const send = (method, params = {}) =>
    new Promise((done) => {
      const n = ++id;
      waiting.set(n, done);
      ws.send(JSON.stringify({ id: n, method, params }));
    });
  return {
    async evaluate(expression) {
      const msg = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (msg.result?.exceptionDetails) throw new Error(msg.result.exceptionDetails.exception?.description ?? 'script error');
      return msg.result?.result?.value;
    },
    async screenshot(file, params = {}) {
      const msg = await send('Page.captureScreenshot', { format: 'png', ...params });
      writeFileSync(file, Buffer.from(msg.result.data, 'base64'));
    },
    send,
    /** One listener per protocol event, e.g. the tracing data as it arrives. */
    on: (method, listener) => listeners.set(method, listener),
    close: () => ws.close(),
  };
}

export async function launch(home, extraArgs = []) {
  const debugPort = port++;
  const started = performance.now();
  const child = spawn(host, ['--remote-debugging-port', String(debugPort), ...extraArgs], {
    env: { ...process.env, QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'xcb' },
    stdio: 'ignore',
  });
  let url;
  while (!url) {
    if (performance.now() - started > 60_000) throw new Error('the host did not open its debugging port');
    try {
      const targets = await (await fetch(`http://127.0.0.1:${debugPort}/json`)).json();
      url = targets.find((t) => t.type === 'page' && t.url.startsWith('vespera://'))?.webSocketDebuggerUrl;
    } catch {}
    if (!url) await sleep(25);
  }
  const page = await connect(url);
  while ((await page.evaluate("document.documentElement?.dataset.vesperaReady === 'true'")) !== true) await sleep(10);
  return { child, page, startMs: performance.now() - started };
}

export async function stop(app) {
  app.page.close();
  app.child.kill('SIGTERM');
  await new Promise((r) => app.child.once('exit', r));
}

// Helpers that run in the page: fields are found by their visible label, as a reader finds them.
export const PAGE_HELPERS = `
  window.__e2e = {
    field(label) {
      const l = [...document.querySelectorAll('label')].find((x) => x.textContent.trim().startsWith(label));
      return l && (l.htmlFor ? document.getElementById(l.htmlFor) : l.querySelector('input,select'));
    },
    type(label, text) {
      const el = this.field(label);
      el.focus();
      el.select?.();
      document.execCommand('insertText', false, text);
      return el.value;
    },
    leave(label) { this.field(label).blur(); },
    choose(label, value) {
      const el = this.field(label);
      Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(el, value);
      el.dispatchEvent(new Event('change', { bubbles: true }));
    },
    press(name) {
      const el = [...document.querySelectorAll('button')].find(
        (b) => b.getAttribute('aria-label') === name || b.textContent.trim() === name || b.title === name);
      el.click();
      return !!el;
    },
    text() { return document.body.innerText; },
    nextFrame() { return new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))); },
  };`;

export function windowTitles() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return [...tree.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
}

