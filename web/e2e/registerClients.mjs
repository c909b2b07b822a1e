// A register of generated clients for the register figures and profiles: the program creates its
// database on a first start, then the clients go straight into the file.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launch, PAGE_HELPERS, sleep, stop } from './desktop/harness.mjs';

const GENERATE = `import json, random, sqlite3, sys
random.seed(11)
con = sqlite3.connect(sys.argv[1])
family = ['山田', '佐藤', '鈴木', '高橋', '田中', '伊藤', '渡辺', '中村', '小林', '加藤', 'Smith', 'ｙａｍａ']
given = ['花子', '太郎', '一郎', '美咲', '翔', '陽菜', '蓮', '結衣']
stems = '甲乙丙丁戊己庚辛壬癸'
patterns = ['従旺格', '従児格', '一気格', '天地同根', '四正格']
def tag():
    return {'nikkan': random.choice(stems + ' ').strip(), 'kakuryoku': random.sample(patterns, random.choice([0, 0, 0, 1, 2]))}
rows = []
for i in range(int(sys.argv[2])):
    y, m, d = random.randint(1930, 2015), random.randint(1, 12), random.randint(1, 28)
    dates = ['%d-%02d-%02d' % (random.randint(2015, 2025), random.randint(1, 12), random.randint(1, 28)) for _ in range(random.randint(0, 4))]
    tags = {'takao-standard': tag(), 'shugakuin': tag()}
    rows.append(('gen-%05d' % i, random.choice(family) + ' ' + random.choice(given), '%d-%02d-%02d' % (y, m, d),
                 None if i % 5 == 0 else '%02d:%02d' % (random.randint(0, 23), random.randint(0, 59)),
                 random.choice(['male', 'female']), 1_600_000_000_000 + i * 60_000, tags['takao-standard']['nikkan'],
                 json.dumps(tags['takao-standard']['kakuryoku'], ensure_ascii=False), json.dumps(dates),
                 'メモ %d 転職・恋愛の相談' % i if i % 3 == 0 else '', json.dumps(tags, ensure_ascii=False), '{}'))
con.executemany('INSERT INTO customers VALUES (?,?,?,?,?,?,?,?,?,?,?,?)', rows)
con.commit()`;

const HAS_TABLE = `import sqlite3, sys
sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True).execute('SELECT 1 FROM customers')`;

/** Starts the program once so that it creates its database, then writes `count` clients into it. */
export async function generateRegister(home, count) {
  const app = await launch(home);
  // The database exists once the empty register has been read.
  await app.page.evaluate(PAGE_HELPERS);
  while (!(await app.page.evaluate(`/(^|\\n)0件(\\n|$)/.test(__e2e.text())`))) await sleep(50);
  // The empty count can show before the page has created the tables.
  for (let i = 0; ; i++) {
    try {
      execFileSync('python3', ['-c', HAS_TABLE, join(home, 'app.vespera', 'vespera.db')], { stdio: 'ignore' });
      break;
    } catch (error) {
      if (i > 200) throw error;
      await sleep(50);
    }
  }
  await stop(app);
  execFileSync('python3', ['-c', GENERATE, join(home, 'app.vespera', 'vespera.db'), String(count)]);
}

/** Waits until the page shows the whole register of `count` clients. */
export async function untilLoaded(page, count) {
  await page.evaluate(PAGE_HELPERS);
  for (let i = 0; !(await page.evaluate(`/(^|\\n)${count}件(\\n|$)/.test(__e2e.text())`)); i++) {
    if (i > 1200) throw new Error('the register did not load');
    await sleep(50);
  }
}

/**
 * Waits for the start-up's deferred work to be over: the hidden reading report is built a moment
 * after start and then fetches its fonts, whose arrival lays the whole page out again. Figures taken
 * before that would count it against whatever action they measure.
 */
export async function untilStartupSettled(page) {
  for (let i = 0; !(await page.evaluate(`document.getElementById('print-report-root')?.dataset.reportFonts === 'ready'`)); i++) {
    if (i > 400) throw new Error('the reading report did not fetch its fonts');
    await sleep(50);
  }
  await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
}

// Runs in the page: time an action until the next task after React's render, with layout forced.
export const BENCH_HELPERS = `
  window.__bench = {
    settle() {
      return new Promise((r) => setTimeout(() => { document.body.offsetHeight; r(); }, 0));
    },
    async timed(action) {
      const t0 = performance.now();
      action();
      await this.settle();
      return performance.now() - t0;
    },
    // Opens a tab: the time to its first frame and until the table's rows are drawn.
    async open(name) {
      await __e2e.nextFrame();
      const t0 = performance.now();
      __e2e.press(name);
      await __e2e.nextFrame();
      const first = performance.now() - t0;
      while (!this.table()?.querySelector('tbody td')) await new Promise((r) => setTimeout(r, 0));
      document.body.offsetHeight;
      const rows = performance.now() - t0;
      await __e2e.nextFrame();
      return { first, rows };
    },
    table() { return [...document.querySelectorAll('table')].find((t) => t.querySelector('thead button[title="クリックで並べ替え"]')); },
    scroller() { return this.table().parentElement; },
    header(text) {
      return [...this.table().querySelectorAll('thead button')].find((b) => b.textContent.replace(/ [▲▼]$/, '') === text);
    },
    field(label) { return __e2e.field(label); },
    async typeEach(field, texts) {
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      const times = [];
      for (const text of texts)
        times.push(await this.timed(() => { setValue.call(field, text); field.dispatchEvent(new Event('input', { bubbles: true })); }));
      return times;
    },
    // Frame intervals while the table scrolls by a fixed step each frame.
    frames(stepPx, count) {
      const el = this.scroller();
      return new Promise((resolve) => {
        const intervals = [];
        let last = performance.now();
        let n = 0;
        const tick = (now) => {
          intervals.push(now - last);
          last = now;
          el.scrollTop += stepPx;
          if (++n < count) requestAnimationFrame(tick);
          else resolve(intervals.slice(1));
        };
        requestAnimationFrame((now) => { last = now; requestAnimationFrame(tick); });
      });
    },
  };`;

