// The register keeps its clients in the SQLite file: a chart registered on screen is there after a
// restart, and a database file that is not SQLite is left alone while the reader is told why.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, sleep, stop } from './harness.mjs';

const sqlite = (file, query) =>
  JSON.parse(
    execFileSync('python3', ['-c', `import json,sqlite3,sys
con = sqlite3.connect(sys.argv[1]); con.row_factory = sqlite3.Row
print(json.dumps([dict(r) for r in con.execute(sys.argv[2])], ensure_ascii=False))`, file, query], { encoding: 'utf8' }),
  );

async function waitForText(page, pattern, ms = 10_000) {
  const until = performance.now() + ms;
  while (performance.now() < until) {
    if (pattern.test(await page.evaluate('__e2e.text()'))) return true;
    await sleep(50);
  }
  return false;
}

export default async function register({ home }) {
  const database = join(home, 'app.vespera', 'vespera.db');
  let app = await launch(home);
  await app.page.evaluate(PAGE_HELPERS);
  check('the register starts empty', await waitForText(app.page, /(^|\n)0件(\n|$)/));

  await app.page.evaluate(`__e2e.type('年（1897–2068）', '1985')`);
  await app.page.evaluate(`__e2e.leave('年（1897–2068）')`);
  await app.page.evaluate(`__e2e.type('登録名', '  山田 花子  ')`);
  await app.page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
  check('registering shows the notice and the count', (await waitForText(app.page, /名簿に登録しました。/)) &&
        (await waitForText(app.page, /(^|\n)1件(\n|$)/)));
  await app.page.screenshot(join(shots, 'register-dark.png'));
  await app.page.evaluate(`__e2e.press('ライトモードに切り替え')`);
  await app.page.evaluate('__e2e.nextFrame()');
  await app.page.screenshot(join(shots, 'register-light.png'));
  await stop(app);

  const [row] = sqlite(database, 'SELECT * FROM customers');
  const tags = JSON.parse(row?.cached_tags ?? '{}');
  check('the client is in vespera.db with tags for both schools',
        row?.name === '山田 花子' && row.birthday === '1985-06-15' && row.birthtime === '12:00' &&
        Object.keys(tags).join() === 'takao-standard,shugakuin' && row.nikkan === tags['takao-standard'].nikkan,
        JSON.stringify(row));
  check('the copy from the browser store is marked done once',
        /^done:.*:customers=0:texts=0$/.test(sqlite(database, "SELECT value FROM meta")[0]?.value ?? ''));

  app = await launch(home);
  await app.page.evaluate(PAGE_HELPERS);
  check('after a restart the client is still registered', await waitForText(app.page, /(^|\n)1件(\n|$)/));
  await app.page.evaluate(`__e2e.type('名簿を検索', 'ＹＡＭＡ')`);
  check('a search that finds nobody shows 表示 0件', await waitForText(app.page, /表示 0件/));
  await app.page.evaluate(`__e2e.type('名簿を検索', '花子')`);
  check('searching the name finds the client', await waitForText(app.page, /表示 1件/));
  // Three clients fill the list's steady area: a search that finds nobody leaves only its line in view,
  // and clearing it brings the three cards back.
  for (const name of ['佐藤 一郎', '鈴木 次郎']) {
    await app.page.evaluate(`__e2e.type('登録名', '${name}')`);
    await app.page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
    await waitForText(app.page, /名簿に登録しました。/);
  }
  check('three clients are registered', await waitForText(app.page, /(^|\n)3件(\n|$)/));
  await app.page.evaluate(`__e2e.type('名簿を検索', '該当なし')`);
  check('a search that finds nobody shows its line and none of the cards',
        (await waitForText(app.page, /条件に一致する登録がありません。/)) && !/生年月日: /.test(await app.page.evaluate('__e2e.text()')));
  for (let i = 0; i < 2; i++) {
    const dark = await app.page.evaluate(`document.documentElement.classList.contains('dark')`);
    await app.page.evaluate('__e2e.nextFrame()');
    await app.page.screenshot(join(shots, `register-none-${dark ? 'dark' : 'light'}.png`));
    await app.page.evaluate(`__e2e.press('${dark ? 'ライトモードに切り替え' : 'ダークモードに切り替え'}')`);
  }
  await app.page.evaluate(`__e2e.type('名簿を検索', '')`);
  check('clearing the search shows the three cards again', (await waitForText(app.page, /表示 3件/)) &&
        ((await app.page.evaluate('__e2e.text()')).match(/生年月日: /g) ?? []).length === 3);
  await app.page.screenshot(join(shots, 'register-cleared.png'));
  await stop(app);

  // A file in the database's place that is not SQLite: nothing of it is lost, and the reader is told.
  const broken = join(home, 'broken');
  mkdirSync(join(broken, 'app.vespera'), { recursive: true });
  const foreign = join(broken, 'app.vespera', 'vespera.db');
  writeFileSync(foreign, '顧客の控え（テキスト）\n'.repeat(40));
  const before = readFileSync(foreign);
  app = await launch(broken);
  await app.page.evaluate(PAGE_HELPERS);
  check('a database that is not SQLite is explained in Japanese',
        await waitForText(app.page, /名簿のデータベースを使えないため.*SQLite の形式ではない/));
  await app.page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
  check('registering still works, in the browser store', await waitForText(app.page, /(^|\n)1件(\n|$)/));
  check('the reader is still told after registering', /名簿のデータベースを使えないため/.test(await app.page.evaluate('__e2e.text()')));
  await app.page.screenshot(join(shots, 'register-fallback.png'));
  await stop(app);
  check('the foreign file is left exactly as it was', readFileSync(foreign).equals(before));
  app = await launch(broken);
  await app.page.evaluate(PAGE_HELPERS);
  check('the browser store keeps the client across a restart', await waitForText(app.page, /(^|\n)1件(\n|$)/));
  await stop(app);
}
