// The reader's own words and data moving between machines, in the real window: a renamed term in
// the 命式 headings, a rewritten dictionary text in the reading, the register out to CSV and back in
// with overwrite, and a full backup restored into a fresh data folder. Screenshots in both themes.
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { check, launch, PAGE_HELPERS, shots, sleep, stop, waitFor as waitForPage } from './harness.mjs';

const OWN_TEXT = '自分の流派の言葉で書いた龍高星の解説です。';

const HELPERS = `
  window.__custom = {
    async open(tab) {
      [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent.trim() === tab).click();
      await __e2e.nextFrame();
    },
    headings() { return [...document.querySelectorAll('[role="tabpanel"] h2, [role="tabpanel"] h3')].map((h) => h.textContent); },
    scrollTo(heading) {
      const h = [...document.querySelectorAll('h2')].find((x) => x.textContent.startsWith(heading));
      h.scrollIntoView({ block: 'start' });
      scrollBy(0, -16);
    },
    openGroup(label) {
      const summary = [...document.querySelectorAll('summary')].find((s) => s.textContent.startsWith(label));
      summary.parentElement.open = true;
    },
    entry(label) { return [...document.querySelectorAll('li')].find((li) => li.querySelector('span')?.textContent === label); },
    pressIn(label, name) {
      const button = [...this.entry(label).querySelectorAll('button')].find((b) => b.textContent.trim() === name);
      button.click();
      return !!button;
    },
    lineOf(role) { return [...document.querySelectorAll('[role="' + role + '"]')].map((e) => e.textContent).join(' | '); },
    text() { return document.body.innerText; },
    // Sections off screen skip their layout, so their text is read once the reading is in view.
    readingShows(text) {
      this.scrollTo('鑑定文');
      return this.text().includes(text);
    },
    fill(placeholder, text) {
      const el = document.querySelector('[placeholder="' + placeholder + '"]');
      el.focus();
      document.execCommand('insertText', false, text);
      return el.value;
    },
  };`;

const run = promisify(execFile);

/**
 * Presses a button that opens the host's save dialog, types the path into the dialog and accepts
 * it. The press is not awaited first: while the modal dialog is open the page's answer may wait.
 */
async function saveThroughDialog(page, button, path) {
  console.log(`# ${button} → ${path}`);
  const pressed = page.evaluate(`__e2e.press('${button}')`);
  const { stdout } = await run('xdotool', ['search', '--sync', '--onlyvisible', '--name', '保存|Save'], { timeout: 15000 }).catch(async (error) => {
    await pressed;
    throw new Error(`no save dialog after ${button}: ${await page.evaluate(`__custom.lineOf('alert') + ' / ' + __custom.lineOf('status')`)}`);
  });
  const window = stdout.trim().split('\n').at(-1);
  const open = async () => (await run('xdotool', ['search', '--onlyvisible', '--name', '保存|Save']).catch(() => ({ stdout: '' }))).stdout.trim() !== '';
  // A dialog that has just appeared may not take keys yet; type again until it has closed.
  for (let attempt = 0; attempt < 5 && (await open()); attempt++) {
    await sleep(300);
    // No window manager here: focus the dialog directly rather than asking for it to be activated.
    await run('xdotool', ['windowfocus', '--sync', window]).catch(() => undefined);
    // Keys go to the focused dialog through XTEST, as a keyboard's would.
    await run('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
    await run('xdotool', ['type', '--delay', '5', path]);
    await run('xdotool', ['key', 'Return']);
    await sleep(500);
  }
  await pressed;
}

/** Without a window manager the window may never get focus; fields then see no focus or blur. */
async function prepare(page) {
  await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await page.evaluate(PAGE_HELPERS + HELPERS);
}

/** Hands a file to a file chooser of the page, as the reader picking it would. */
async function chooseFile(page, label, path) {
  const { result: { root } } = await page.send('DOM.getDocument', {});
  const { result: { nodeId } } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: `input[type="file"][aria-label="${label}"]` });
  await page.send('DOM.setFileInputFiles', { files: [path], nodeId });
}

// Backups and restores go through the host's files: a longer wait than the suite's default.
const waitFor = (page, expression, ms = 15_000) => waitForPage(page, expression, ms);

const sqlite = (file, query) =>
  JSON.parse(
    execFileSync('python3', ['-c', `import json,sqlite3,sys
con = sqlite3.connect(sys.argv[1]); con.row_factory = sqlite3.Row
print(json.dumps([dict(r) for r in con.execute(sys.argv[2])], ensure_ascii=False))`, file, query], { encoding: 'utf8' }),
  );

async function bothThemes(page, name, shoot) {
  for (const theme of ['dark', 'light']) {
    const current = await page.evaluate(`document.documentElement.classList.contains('dark') ? 'dark' : 'light'`);
    if (current !== theme) await page.evaluate(`__e2e.press('${theme === 'light' ? 'ライトモードに切り替え' : 'ダークモードに切り替え'}')`);
    await shoot();
    await sleep(400); // buttons fade their colours on a theme change
    await page.screenshot(join(shots, `${name}-${theme}.png`));
  }
}

export default async function customise({ home }) {
  // Paths typed into the dialog by xdotool stay ASCII.
  const files = mkdtempSync(join(tmpdir(), 'vespera-files-'));
  const csvPath = join(files, 'register.csv');
  const backupPath = join(files, 'full-backup.json');
  let app = await launch(home);
  let { page } = app;
  await prepare(page);
  const frame = () => page.evaluate('__e2e.nextFrame()');

  // Two clients to carry around.
  for (const name of ['山田 花子', '佐藤 一郎']) {
    await page.evaluate(`__e2e.type('登録名', '${name}')`);
    await page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
    await sleep(200);
  }
  check('two clients are registered', await waitFor(page, `/(^|\\n)2件(\\n|$)/.test(__custom.text())`));

  // A renamed term shows in the 命式 headings.
  await page.evaluate(`__custom.open('設定')`);
  await page.evaluate(`__e2e.type('陰占', '  干支表 ')`);
  await page.evaluate(`__e2e.leave('陰占')`);
  await frame();
  check('the renamed term is marked as changed', await page.evaluate(`__e2e.field('陰占').parentElement.textContent.includes('変更中')`));
  await bothThemes(page, 'customise-terms', () => page.evaluate(`__custom.scrollTo('表示名（用語）のカスタマイズ')`));
  await page.evaluate(`__custom.open('命式')`);
  const headings = await page.evaluate('__custom.headings()');
  check('the 命式 heading uses the new name', headings.includes('干支表（三柱と蔵干）'), JSON.stringify(headings));

  // A common section for every client's reading.
  await page.evaluate(`__custom.open('設定')`);
  await page.evaluate(`__custom.fill('セクションのタイトル（例: 今月のラッキーアイテム）', '今月の開運メモ')`);
  await page.evaluate(`__custom.fill('本文（改行で段落を区切れます）', '新月の前後は新しい約束に向きます。')`);
  await page.evaluate(`__e2e.press('＋ セクションを追加')`);
  check('the common section is listed', await waitFor(page, `__custom.text().includes('今月の開運メモ')`));
  await bothThemes(page, 'customise-sections', () => page.evaluate(`__custom.scrollTo('カスタム鑑定結果の追加')`));

  // A rewritten dictionary text shows in the reading.
  await page.evaluate(`__custom.open('設定')`);
  check('the dictionary has loaded', await waitFor(page, `!__custom.text().includes('読み込み中…')`));
  await page.evaluate(`__custom.openGroup('中心星の解説')`);
  await frame();
  check('the entry opens for rewriting', await page.evaluate(`__custom.pressIn('中心星「龍高星」', '✎ 書き換える')`));
  await frame();
  await page.evaluate(`__e2e.type('解説文', '${OWN_TEXT}')`);
  await bothThemes(page, 'customise-dictionary', () =>
    page.evaluate(`__custom.entry('中心星「龍高星」').scrollIntoView({ block: 'center' })`));
  await page.evaluate(`__e2e.press('保存して反映')`);
  check('the entry is marked カスタム', await waitFor(page, `__custom.entry('中心星「龍高星」')?.textContent.includes('カスタム')`));
  await page.evaluate(`__custom.open('命式')`);
  check('the reading shows the rewritten text', await waitFor(page, `__custom.readingShows('${OWN_TEXT}')`, 5000));

  // The register to CSV, changed as a spreadsheet would, and back with overwrite.
  await page.evaluate(`__custom.open('名簿')`);
  await saveThroughDialog(page, 'CSV書き出し', csvPath);
  const exported = await waitFor(page, `__custom.text().match(/CSVに\\d+件を書き出しました（Excelでそのまま開けます）/)?.[0]`);
  check('the CSV export says how many it wrote', exported === 'CSVに2件を書き出しました（Excelでそのまま開けます）', String(exported));
  const csv = existsSync(csvPath) ? readFileSync(csvPath, 'utf8') : '';
  check('the CSV starts with the BOM and the ten headers, rows end in CR LF',
        csv.startsWith('\uFEFFid,氏名,生年月日,出生時刻,性別,日干,格局,鑑定日,メモ,登録日時\r\n') && csv.split('\r\n').length === 3 && !csv.endsWith('\r\n'),
        JSON.stringify(csv.slice(0, 120)));
  const rows = csv.split('\r\n');
  // An empty memo (just before the registration instant) gets a text that would run as a formula.
  rows[1] = rows[1].replace(/,,(\d{4}-\d\d-\d\dT)/u, ',=電話は夜のみ,$1');
  const changed = rows.join('\r\n');
  check('the spreadsheet edit touched one memo', changed !== csv);
  writeFileSync(csvPath, changed);
  await chooseFile(page, '取り込むファイル', csvPath);
  const bar = await waitFor(page, `__custom.lineOf('alertdialog')`);
  check('the confirmation counts two overwrites', String(bar).startsWith('2件を取り込みます（新規0・既存の上書き2）。 同じIDの顧客は上書きされます。実行しますか？'), String(bar));
  await bothThemes(page, 'customise-import', () => page.evaluate(`document.querySelector('[role="alertdialog"]').scrollIntoView({ block: 'center' })`));
  await page.evaluate(`__e2e.press('取り込みを実行')`);
  const imported = await waitFor(page, `__custom.text().match(/\\d+件を取り込みました（新規\\d+・上書き\\d+）/)?.[0]`);
  check('the import reports the overwrites', imported === '2件を取り込みました（新規0・上書き2）', String(imported));

  // The full backup, after a settings change worth carrying.
  await page.evaluate(`__custom.open('設定')`);
  await saveThroughDialog(page, 'バックアップを書き出す', backupPath);
  const written = await waitFor(page, `__custom.lineOf('status').match(/バックアップを保存しました（[^）]*）/)?.[0]`);
  check('the full backup says what it holds', written === 'バックアップを保存しました（顧客 2件・辞書 1項目・設定一式）', String(written));
  await bothThemes(page, 'customise-backup', () => page.evaluate(`__custom.scrollTo('バックアップと復元')`));
  const theme = await page.evaluate(`document.documentElement.classList.contains('dark') ? 'dark' : 'light'`);
  await stop(app);
  const memos = sqlite(join(home, 'app.vespera', 'vespera.db'), 'SELECT memo FROM customers ORDER BY memo DESC').map((r) => r.memo);
  check('the formula-like memo came back exactly, without its guard', memos[0] === '=電話は夜のみ', JSON.stringify(memos));

  // Another machine: a fresh data folder, then the restore.
  const fresh = mkdtempSync(join(tmpdir(), 'vespera-e2e-fresh-'));
  app = await launch(fresh);
  ({ page } = app);
  await prepare(page);
  await page.evaluate(`__custom.open('設定')`);
  await chooseFile(page, '復元するバックアップファイル', backupPath);
  const box = await waitFor(page, `__custom.lineOf('alertdialog')`);
  check('the restore asks first, with its summary', String(box).startsWith('バックアップを復元しますか？（顧客 2件・辞書 1項目・設定 あり・文体 あり）'), String(box));
  await bothThemes(page, 'customise-restore', () => page.evaluate(`__custom.scrollTo('バックアップと復元')`));
  await page.evaluate(`__e2e.press('ダークモードに切り替え')`); // so the restored theme shows
  await page.evaluate(`__e2e.press('復元を実行')`);
  const restored = await waitFor(page, `__custom.lineOf('status').match(/復元が完了しました（[^）]*）/)?.[0]`);
  check('the restore reports its clients', restored === '復元が完了しました（顧客 2件ほか）', String(restored));
  check('the restored settings bring back the theme', (await page.evaluate(`document.documentElement.classList.contains('dark') ? 'dark' : 'light'`)) === theme);
  await page.evaluate(`__custom.open('命式')`);
  check('the renamed term is back in the 命式 headings', (await page.evaluate('__custom.headings()')).includes('干支表（三柱と蔵干）'));
  check('the rewritten text is back in the reading', await waitFor(page, `__custom.readingShows('${OWN_TEXT}')`, 5000));
  check('both clients are back in the register', await waitFor(page, `/(^|\\n)2件(\\n|$)/.test(__custom.text())`));
  check('the common section is back in the reading', await waitFor(page, `__custom.readingShows('新月の前後は新しい約束に向きます。')`));
  await stop(app);
  const database = join(fresh, 'app.vespera', 'vespera.db');
  check('the fresh database holds both clients and the dictionary entry',
        sqlite(database, 'SELECT count(*) AS n FROM customers')[0].n === 2 &&
        JSON.stringify(sqlite(database, 'SELECT id, paragraphs FROM custom_texts')) === JSON.stringify([{ id: 'center:龍高星', paragraphs: JSON.stringify([OWN_TEXT]) }]));
  rmSync(fresh, { recursive: true, force: true });
  rmSync(files, { recursive: true, force: true });
}
