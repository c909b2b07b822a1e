// The real desktop host, driven through its loopback debugging port under a virtual display:
// typing, school and time controls, theme and zoom kept across a restart, printing and the window
// title. Also prints the start-up and keystroke figures, and leaves screenshots in a temp folder.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/desktop.e2e.mjs [path/to/vespera]
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const host = resolve(process.argv[2] ?? new URL('../../build/native/app/vespera', import.meta.url).pathname);
const shots = join(tmpdir(), 'vespera-screens');
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let port = 9600;
let passed = 0;
let failed = 0;

function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${ok || !detail ? '' : `: ${detail}`}`);
}

async function connect(url) {
  const ws = new WebSocket(url);
  await new Promise((r, j) => ((ws.onopen = r), (ws.onerror = j)));
  let id = 0;
  const waiting = new Map();
  ws.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.id && waiting.has(msg.id)) waiting.get(msg.id)(msg), waiting.delete(msg.id);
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
    async screenshot(file) {
      const msg = await send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(file, Buffer.from(msg.result.data, 'base64'));
    },
    close: () => ws.close(),
  };
}

async function launch(home) {
  const debugPort = port++;
  const started = performance.now();
  const child = spawn(host, ['--remote-debugging-port', String(debugPort)], {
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

async function stop(app) {
  app.page.close();
  app.child.kill('SIGTERM');
  await new Promise((r) => app.child.once('exit', r));
}

// Helpers that run in the page: fields are found by their visible label, as a reader finds them.
const PAGE_HELPERS = `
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

function windowTitles() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return [...tree.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
}

const home = mkdtempSync(join(tmpdir(), 'vespera-e2e-'));
try {
  let app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS);

  check('the workspace shows the default chart', /庚午/.test(await page.evaluate('__e2e.text()')));

  await page.evaluate(`__e2e.type('年（1897–2068）', '１９８５')`);
  await page.evaluate('__e2e.nextFrame()');
  check('full-width digits in the year change the pillars', /乙丑年生まれ/.test(await page.evaluate('__e2e.text()')));

  const daysBefore = (await page.evaluate('__e2e.text()')).match(/（(\d+)日目）/)?.[1];
  await page.evaluate(`__e2e.choose('流派', 'shugakuin')`);
  await page.evaluate('__e2e.nextFrame()');
  const daysAfter = (await page.evaluate('__e2e.text()')).match(/（(\d+)日目）/)?.[1];
  check('switching the school changes the day count', daysBefore && daysAfter && Number(daysAfter) === Number(daysBefore) + 1,
        `${daysBefore} → ${daysAfter}`);

  await page.evaluate(`__e2e.field('不明').click()`);
  await page.evaluate('__e2e.nextFrame()');
  check('ticking 不明 removes the time fields', !(await page.evaluate(`!!__e2e.field('時')`)));
  await page.evaluate(`__e2e.field('不明').click()`);
  await page.evaluate('__e2e.nextFrame()');
  check('unticking 不明 restores 12:00', (await page.evaluate(`__e2e.field('時')?.value`)) === '12');

  for (const zoom of ['1', '1.6']) {
    await page.evaluate(`document.documentElement.style.setProperty('--app-zoom', '${zoom}')`);
    await page.screenshot(join(shots, `dark-${Math.round(zoom * 100)}.png`));
  }
  check('the theme button switches to light', await page.evaluate(`__e2e.press('ライトモードに切り替え')`) &&
        !(await page.evaluate(`document.documentElement.classList.contains('dark')`)));
  await page.evaluate(`__e2e.press('ズームを100%に戻す')`);
  await page.evaluate(`__e2e.press('画面を拡大')`);
  await page.evaluate('__e2e.nextFrame()');
  check('the zoom button zooms to 110%', (await page.evaluate(`document.documentElement.style.getPropertyValue('--app-zoom')`)).trim() === '1.1');
  await page.screenshot(join(shots, 'light-110.png'));

  await stop(app);
  app = await launch(home);
  await app.page.evaluate(PAGE_HELPERS);
  check('the light theme is kept across a restart', !(await app.page.evaluate(`document.documentElement.classList.contains('dark')`)));
  check('the zoom is kept across a restart', (await app.page.evaluate(`document.documentElement.style.getPropertyValue('--app-zoom')`)).trim() === '1.1');
  for (const zoom of ['1', '1.6']) {
    await app.page.evaluate(`document.documentElement.style.setProperty('--app-zoom', '${zoom}')`);
    await app.page.screenshot(join(shots, `light-${Math.round(zoom * 100)}.png`));
  }

  // Printing: the title carries the report's name while the dialog is open, then "VESPERA" again.
  await app.page.evaluate(`__e2e.press('PDF鑑定書を出力')`);
  let sawPrintTitle = false;
  for (let i = 0; i < 100 && !sawPrintTitle; i++) {
    sawPrintTitle = windowTitles().some((t) => t.endsWith('様_算命学鑑定書'));
    if (!sawPrintTitle) await sleep(50);
  }
  check('printing titles the window after the report', sawPrintTitle);
  await sleep(800);
  try {
    execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', '印刷|Print', 'key', '--clearmodifiers', 'Escape'],
                 { timeout: 5000, stdio: 'ignore' });  // the dialog may close before the key arrives
  } catch {}
  let backToVespera = false;
  for (let i = 0; i < 100 && !backToVespera; i++) {
    const titles = windowTitles();
    backToVespera = titles.includes('VESPERA') && !titles.some((t) => t.endsWith('様_算命学鑑定書'));
    if (!backToVespera) await sleep(100);
  }
  check('after printing the window title reads VESPERA again', backToVespera);
  await stop(app);

  // Figures: cold start to an interactive workspace, and keystroke to redrawn chart.
  const starts = [];
  for (let i = 0; i < 5; i++) {
    const coldHome = mkdtempSync(join(tmpdir(), 'vespera-cold-'));
    const run = await launch(coldHome);
    starts.push(run.startMs);
    if (i < 4) {
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
    else {
      await run.page.evaluate(PAGE_HELPERS);
      const latencies = await run.page.evaluate(`(async () => {
        const times = [];
        for (let k = 0; k < 50; k++) {
          const year = String(1950 + k);
          const t0 = performance.now();
          __e2e.type('年（1897–2068）', year);
          while (!document.body.innerText.includes(year + '年・')) await new Promise((r) => requestAnimationFrame(r));
          times.push(performance.now() - t0);
        }
        return times.sort((a, b) => a - b);
      })()`);
      console.log(`figure: keystroke to redrawn chart, median ${latencies[25].toFixed(1)} ms over 50 edits`);
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
  }
  starts.sort((a, b) => a - b);
  console.log(`figure: cold start to interactive workspace, median ${starts[2].toFixed(0)} ms (${starts.map((s) => s.toFixed(0)).join(', ')})`);
  console.log(`screenshots: ${shots}`);
} catch (error) {
  failed++;
  console.log(`FAILED - ${error.stack ?? error}`);
} finally {
  rmSync(home, { recursive: true, force: true });
}
console.log(`desktop e2e: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
