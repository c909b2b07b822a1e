// End to end through the built page (web/dist, made by `npm run build`): a loopback static
// server, Debian's Chromium driven by playwright-core, and a stand-in for the desktop host.
import { createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const DIST = fileURLToPath(new URL('../dist/', import.meta.url));
const TEXTS = readFileSync(new URL('../tests/fixtures/texts.small.json', import.meta.url), 'utf8');
const CHROMIUM = process.env.VESPERA_CHROMIUM ?? '/usr/bin/chromium';
const TIMEOUT_MS = 30_000;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files the way the desktop host does: "/" is index.html, "/kantei" is kantei.html.
function fileFor(urlPath) {
  const path = normalize(decodeURIComponent(urlPath === '/' ? '/index.html' : urlPath));
  if (path.includes('..')) return null;
  for (const candidate of [join(DIST, path), join(DIST, `${path}.html`)]) {
    if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  return null;
}

function serve() {
  const server = createServer((request, response) => {
    const file = fileFor(new URL(request.url, 'http://127.0.0.1').pathname);
    const status = file ? 200 : 404;
    const body = file ?? join(DIST, '404.html');
    response.writeHead(status, { 'content-type': TYPES[extname(body)] ?? 'application/octet-stream' });
    createReadStream(body).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Runs in the page before its scripts: answers the vault and the version, refuses the rest.
function fakeHost(texts) {
  window.__VESPERA_HOST__ = {
    invoke(cmd) {
      if (cmd === 'load_text_vault') return Promise.resolve(texts);
      if (cmd === 'plugin:app|version') return Promise.resolve('0.1.0');
      return Promise.reject(`未知のコマンドです: ${cmd}`);
    },
  };
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`  ok   ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`  FAIL ${name}\n       ${String(error?.message ?? error).split('\n').join('\n       ')}`);
  }
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

async function openPage(context, origin, path, { host }) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('request', (request) => {
    // The page's own blobs (the engine's compile worker) never leave the machine.
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith('data:') && !url.startsWith(`blob:${origin}/`)) {
      problems.push(`request outside the page: ${url}`);
    }
  });
  if (host) await page.addInitScript(fakeHost, TEXTS);
  await page.goto(origin + path);
  return { page, problems };
}

// Year, month and day pillars as the 陰占 table shows them: stem over branch in each column.
const pillarsOf = (page) =>
  page.evaluate(() =>
    ['year', 'month', 'day'].map((pillar) =>
      [...document.querySelectorAll(`[data-kanshi="${pillar}"]`)].map((node) => node.textContent).join(''),
    ),
  );

async function main() {
  if (!existsSync(join(DIST, 'index.html'))) {
    console.log('e2e: web/dist is missing; run `npm run build` first');
    console.log('e2e: 0 passed, 1 failed');
    process.exit(1);
  }
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = mkdtempSync(join(tmpdir(), 'vespera-e2e-'));
  // A fresh profile every run; playwright passes it on as --user-data-dir.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  context.setDefaultTimeout(TIMEOUT_MS);
  let firstChartMs = null;

  try {
    await check('/ passes the reading-text gate and shows the default chart', async () => {
      const { page, problems } = await openPage(context, origin, '/', { host: true });
      await page.waitForFunction(() => document.documentElement.dataset.vesperaReady === 'true');
      const pillars = await pillarsOf(page);
      assert(JSON.stringify(pillars) === JSON.stringify(['庚午', '壬午', '辛亥']), `pillars were ${JSON.stringify(pillars)}`);
      assert(!(await page.getByText('鑑定文データを読み込めませんでした').count()), 'the gate showed its error screen');
      const html = await page.evaluate(() => ({ lang: document.documentElement.lang, title: document.title }));
      assert(html.lang === 'ja' && html.title === 'VESPERA', `document was ${JSON.stringify(html)}`);
      firstChartMs = await page.evaluate(
        () => performance.getEntriesByName('vespera-first-chart')[0]?.startTime ?? null,
      );
      assert(firstChartMs !== null, 'the first chart was not marked');
      // The interface face comes from the page's own font files, not from the system or the network.
      await page.evaluate(() => document.fonts.ready);
      const fontLoaded = await page.evaluate(() =>
        [...document.fonts].some((face) => face.family.includes('Noto Sans JP') && face.status === 'loaded'),
      );
      assert(fontLoaded, 'no Noto Sans JP subset was loaded');
      assert(problems.length === 0, problems.join('\n'));
      await page.close();
    });

    await check('/kantei serves the same workspace', async () => {
      const { page, problems } = await openPage(context, origin, '/kantei', { host: true });
      await page.waitForFunction(() => document.documentElement.dataset.vesperaReady === 'true');
      const pillars = await pillarsOf(page);
      assert(JSON.stringify(pillars) === JSON.stringify(['庚午', '壬午', '辛亥']), `pillars were ${JSON.stringify(pillars)}`);
      assert(problems.length === 0, problems.join('\n'));
      await page.close();
    });

    await check('a plain browser stops at the gate with the browser message', async () => {
      const { page, problems } = await openPage(context, origin, '/', { host: false });
      await page.waitForFunction(() => document.documentElement.dataset.vesperaReady === 'true');
      await page
        .getByText('ブラウザ実行では鑑定文データを読み込めません（デスクトップアプリでご利用ください）。')
        .waitFor();
      assert(!(await page.locator('[data-kanshi]').count()), 'the workspace showed without the host');
      assert(problems.length === 0, problems.join('\n'));
      await page.close();
    });

    await check('the offline worker, manifest and icons are served', async () => {
      const { page } = await openPage(context, origin, '/', { host: false });
      const state = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const manifest = await (await fetch('/manifest.webmanifest')).json();
        const icons = await Promise.all(
          manifest.icons.map(async (icon) => (await fetch(icon.src)).headers.get('content-type')),
        );
        const cached = await (await caches.open('vespera-v1')).keys();
        const paths = cached.map((request) => new URL(request.url).pathname);
        return { scope: registration.scope, paths, start: manifest.start_url, icons };
      });
      assert(state.scope === `${origin}/`, `scope was ${state.scope}`);
      const precached = ['/kantei', '/manifest.webmanifest', '/icons/icon-192.png', '/icons/icon-512.png', '/icons/apple-touch-icon.png'];
      const missing = precached.filter((path) => !state.paths.includes(path));
      assert(missing.length === 0, `not cached by the worker: ${missing.join(', ')}`);
      assert(state.start === '/kantei', `start_url was ${state.start}`);
      assert(state.icons.every((type) => type === 'image/png'), `icons were ${state.icons}`);
      await page.close();
    });
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  if (firstChartMs !== null) console.log(`e2e: first chart ${Math.round(firstChartMs)} ms after navigation start`);
  const passed = results.filter(Boolean).length;
  const failed = results.length - passed;
  console.log(`e2e: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  console.log('e2e: 0 passed, 1 failed');
  process.exit(1);
});
