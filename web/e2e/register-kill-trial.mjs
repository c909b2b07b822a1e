// Kill trial: the real host is killed (SIGKILL) while the page saves 1,000 clients, ten times over one
// data folder. Every save the page saw succeed must be in the database afterwards, the database must
// pass its integrity check, and the program must start normally with the whole register.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/register-kill-trial.mjs [path/to/vespera]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, sleep, stop, tally } from './desktop/harness.mjs';

const TRIALS = Number(process.env.VESPERA_KILL_TRIALS ?? 10);
const CLIENTS = 1000;

const sqlite = (file, query) =>
  JSON.parse(
    execFileSync('python3', ['-c', `import json,sqlite3,sys
con = sqlite3.connect(sys.argv[1])
print(json.dumps([list(r) for r in con.execute(sys.argv[2])], ensure_ascii=False))`, file, query], { encoding: 'utf8' }),
  );

// Saves through the register's own button, one after another; a save counts as seen only once the
// register's count has grown by it (the store adds a record only after storage said yes).
const SAVE_LOOP = (prefix) => `(() => {
  window.__acked = [];
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const nameField = __e2e.field('登録名');
  const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === '＋ この命式を名簿に登録');
  const counter = [...document.querySelectorAll('span')].find((s) => /^\\d+件$/.test(s.textContent));
  const count = () => Number(counter.textContent.replace('件', ''));
  (async () => {
    for (let i = 0; i < ${CLIENTS}; i++) {
      const name = '${prefix}-' + String(i).padStart(4, '0');
      const before = count();
      setValue.call(nameField, name);
      nameField.dispatchEvent(new Event('input', { bubbles: true }));
      await new Promise((r) => setTimeout(r, 0));
      button.click();
      while (count() !== before + 1) await new Promise((r) => setTimeout(r, 1));
      window.__acked.push(name);
    }
  })();
})()`;

// What the register section says, to explain a start that does not show the whole register.
const registerText = (page) =>
  page.evaluate(`[...document.querySelectorAll('section')].find((s) => s.textContent.includes('顧客名簿（登録リスト）'))?.innerText ?? ''`);

async function registerCount(page, ms = 20_000) {
  const until = performance.now() + ms;
  while (performance.now() < until) {
    const text = await page.evaluate(`[...document.querySelectorAll('span')].find((s) => /^\\d+件$/.test(s.textContent))?.textContent ?? ''`);
    if (text && !(await page.evaluate(`document.body.innerText.includes('読み込み中…')`))) return Number(text.replace('件', ''));
    await sleep(50);
  }
  return -1;
}

const home = mkdtempSync(join(tmpdir(), 'vespera-kill-'));
const database = join(home, 'app.vespera', 'vespera.db');
let expectedTotal = 0;
try {
  for (let trial = 1; trial <= TRIALS; trial++) {
    const app = await launch(home);
    await app.page.evaluate(PAGE_HELPERS);
    const startCount = await registerCount(app.page);
    check(`trial ${trial}: the program starts with the whole register (${startCount} clients)`, startCount === expectedTotal,
          `expected ${expectedTotal}; ${await registerText(app.page)}`);
    const target = 50 + Math.floor(Math.random() * 850);
    await app.page.evaluate(SAVE_LOOP(`t${trial}`));
    const acked = [];
    while (acked.length < target) {
      acked.push(...(await app.page.evaluate(`window.__acked.slice(${acked.length})`)));
      await sleep(5);
    }
    app.child.kill('SIGKILL');
    await new Promise((r) => app.child.once('exit', r));
    app.page.close();

    const integrity = sqlite(database, 'PRAGMA integrity_check')[0]?.[0];
    const names = new Set(sqlite(database, 'SELECT name FROM customers').map((r) => r[0]));
    const missing = acked.filter((n) => !names.has(n));
    const saved = sqlite(database, `SELECT COUNT(*) FROM customers WHERE name LIKE 't${trial}-%'`)[0][0];
    console.log(`# trial ${trial}: killed after ${acked.length} seen saves; ${saved} rows of this trial in the file`);
    check(`trial ${trial}: integrity_check says ok`, integrity === 'ok', integrity);
    check(`trial ${trial}: every save the page saw succeed is in the file`, missing.length === 0, missing.slice(0, 5).join(', '));
    expectedTotal = names.size;
  }
  const app = await launch(home);
  await app.page.evaluate(PAGE_HELPERS);
  const finalCount = await registerCount(app.page);
  check(`after the last kill the program starts with all ${expectedTotal} clients`, finalCount === expectedTotal,
        `${finalCount}; ${await registerText(app.page)}`);
  await stop(app);
} catch (error) {
  check('kill trial ran to the end', false, error.stack ?? String(error));
} finally {
  rmSync(home, { recursive: true, force: true });
}
console.log(`kill trial: ${tally.passed} passed, ${tally.failed} failed`);
process.exit(tally.failed ? 1 : 0);
