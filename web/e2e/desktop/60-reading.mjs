// The reading on the 命式 tab in the real window: the default chart's six 鑑定文 sections, a tone
// change reaching every text at once, and the reading written to a text file through the host's
// save dialog, compared line by line with the screen. Screenshots in both themes.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, sleep, stop } from './harness.mjs';

const READING_HELPERS = `
  window.__reading = {
    async open(tab) {
      [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent.trim() === tab).click();
      await __e2e.nextFrame();
    },
    articles(prefix) {
      return [...document.querySelectorAll('[role="tabpanel"] article[data-reading-key]')]
        .filter((a) => a.dataset.readingKey.startsWith('fortune:') === (prefix === 'sogo'));
    },
    titles(kind) { return this.articles(kind).map((a) => a.querySelector('h3').textContent.replace(/^✦/, '')); },
    texts(kind) { return this.articles(kind).map((a) => [...a.querySelectorAll('p.whitespace-pre-wrap')].map((p) => p.textContent).join('\\n')); },
    // The reading as the reader sees it: each article's heading, then its visible lines.
    lines() {
      const panel = document.querySelector('[role="tabpanel"]');
      return [...panel.querySelectorAll('article[data-reading-key], [data-added-section]')].flatMap((a) => [
        '■ ' + a.querySelector('h3, h4').textContent.replace(/^✦\\s*/, ''),
        ...[...a.querySelectorAll('p')].filter((p) => !p.closest('[class*="opacity-0"]')).map((p) => p.textContent),
      ]).filter((line) => line !== '');
    },
    chooseTone(label) {
      const card = [...document.querySelectorAll('[role="radiogroup"][aria-label="鑑定文の文体"] label')]
        .find((l) => l.textContent.includes(label));
      card.querySelector('input').click();
    },
    scrollTo(heading) {
      const h = [...document.querySelectorAll('h2')].find((x) => x.textContent.startsWith(heading));
      h.scrollIntoView({ block: 'start' });
      scrollBy(0, -16);
    },
    status() { return document.querySelector('[role="status"], [role="alert"]')?.textContent ?? null; },
  };`;

const SECTIONS = [
  '本質・性格',
  '人体星図が示す対人と社会の顔',
  '人生三期の運勢エネルギー（十二大従星）',
  '才能・適職',
  '守護神がもたらす宿命の活かし方',
  '宿命の天中殺',
];

/** Types the path into the host's save dialog and accepts it. */
function answerSaveDialog(path) {
  const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', '^(Save As|名前を付けて保存)$'],
                              { timeout: 15000, encoding: 'utf8' }).trim().split('\n').at(-1);
  // Keys go through the X test extension to the focused window: Qt ignores synthetic key events.
  execFileSync('xdotool', ['windowfocus', '--sync', window], { timeout: 5000 });
  execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
  execFileSync('xdotool', ['type', '--delay', '5', path]);
  execFileSync('xdotool', ['key', 'Return']);
}

export default async function reading({ home }) {
  const app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS + READING_HELPERS);
  const frame = () => page.evaluate('__e2e.nextFrame()');

  const titles = await page.evaluate(`__reading.titles('kantei')`);
  check('the default chart reads its six 鑑定文 sections in order', JSON.stringify(titles) === JSON.stringify(SECTIONS), JSON.stringify(titles));
  const before = { kantei: await page.evaluate(`__reading.texts('kantei')`), sogo: await page.evaluate(`__reading.texts('sogo')`) };
  check('every section has text', before.kantei.every((t) => t.length > 20), JSON.stringify(before.kantei.map((t) => t.length)));
  check('the 総合診断 shows its eight modules', before.sogo.length === 8 && before.sogo.every((t) => t.length > 20),
        JSON.stringify(before.sogo.map((t) => t.length)));

  for (const theme of ['dark', 'light']) {
    for (const heading of ['鑑定文', '総合診断']) {
      await page.evaluate(`__reading.scrollTo('${heading}')`);
      await frame();
      await page.screenshot(join(shots, `reading-${heading === '鑑定文' ? 'kantei' : 'sogo'}-${theme}.png`));
    }
    if (theme === 'dark') {
      await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
      await frame();
    }
  }

  // The tone: chosen in 設定, every text on the 命式 tab follows.
  await page.evaluate(`__reading.open('設定')`);
  await page.evaluate(`__reading.chooseTone('寄り添い')`);
  await frame();
  await page.evaluate(`__reading.open('命式')`);
  await frame();
  const after = { kantei: await page.evaluate(`__reading.texts('kantei')`), sogo: await page.evaluate(`__reading.texts('sogo')`) };
  check('the gentle tone changes the 本質・性格 text', after.kantei[0] !== before.kantei[0]);
  const changed = after.sogo.filter((t, i) => t !== before.sogo[i]).length;
  check('the gentle tone changes the 総合診断 texts', changed >= 4, `${changed} of 8 changed`);
  console.log(`figure: tone change rewrote ${after.kantei.filter((t, i) => t !== before.kantei[i]).length} of 6 sections and ${changed} of 8 modules`);

  // One module switched off in 設定 leaves the 総合診断 without it; the switches in both themes.
  await page.evaluate(`__reading.open('設定')`);
  await page.evaluate(`document.querySelector('[role="switch"][aria-label="⑤ 一生のバイオリズム を出力"]').click()`);
  await frame();
  check('the switch turns the module off', (await page.evaluate(
    `document.querySelector('[role="switch"][aria-label="⑤ 一生のバイオリズム を出力"]').getAttribute('aria-checked')`)) === 'false');
  await page.evaluate(`__reading.scrollTo('総合診断の表示設定')`);
  await frame();
  await page.screenshot(join(shots, 'reading-switches-light.png'));
  await page.evaluate(`__e2e.press('ダークモードに切り替え')`);
  await frame();
  await page.screenshot(join(shots, 'reading-switches-dark.png'));
  await page.evaluate(`__reading.open('命式')`);
  await frame();
  const shown = await page.evaluate(`__reading.titles('sogo')`);
  check('the 総合診断 leaves out the switched-off module', shown.length === 7 && !shown.includes('一生のバイオリズム'), JSON.stringify(shown));

  // The export: the host's save dialog, then the file compared with the screen.
  const file = join(tmpdir(), `reading-export-${process.pid}.txt`);
  rmSync(file, { force: true });
  await page.evaluate(`__reading.scrollTo('鑑定文')`);
  // The dialog holds the window until it is answered, so the click must not be awaited.
  await page.evaluate(`setTimeout(() => __e2e.press('テキストで書き出す'), 0)`);
  answerSaveDialog(file);
  for (let i = 0; i < 100 && !(await page.evaluate('__reading.status()')); i++) await sleep(50);
  check('the export says it wrote the file', (await page.evaluate('__reading.status()')) === '鑑定文をテキストファイルに書き出しました',
        await page.evaluate('__reading.status()'));
  check('the file exists', existsSync(file));
  if (existsSync(file)) {
    const lines = readFileSync(file, 'utf8').split('\n');
    const body = lines.filter((l) => l !== '' && !/^【.+】$/u.test(l) && l !== 'お客様 鑑定文');
    const screen = await page.evaluate('__reading.lines()');
    const firstDiff = body.findIndex((l, i) => l !== screen[i]);
    check('the exported text is the reading on screen, line for line', body.length === screen.length && firstDiff === -1,
          `file ${body.length} lines, screen ${screen.length}; first difference at ${firstDiff}: ${body[firstDiff]} / ${screen[firstDiff]}`);
    check('the file starts with its title and the 鑑定文 chapter', lines[0] === 'お客様 鑑定文' && lines.includes('【鑑定文】') && lines.includes('【総合診断】'));
    console.log(`figure: exported ${Buffer.byteLength(readFileSync(file))} bytes, ${body.length} lines`);
    rmSync(file, { force: true });
  }
  await frame();
  await page.screenshot(join(shots, 'reading-exported-dark.png'));

  // A client opened from the register: rewrite 本質・性格 for that client alone.
  await page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
  for (let i = 0; i < 100 && !(await page.evaluate(`!![...document.querySelectorAll('button')].find((b) => b.textContent.trim() === '本人として開く')`)); i++)
    await sleep(50);
  await page.evaluate(`__e2e.press('本人として開く')`);
  await page.evaluate(`__reading.open('命式')`);
  await frame();
  await page.evaluate(`document.querySelector('article[data-reading-key="honshitsu"] button').click()`);
  await frame();
  await page.evaluate(`(() => {
    const area = document.querySelector('article[data-reading-key="honshitsu"] textarea');
    area.focus();
    area.select();
    document.execCommand('insertText', false, 'この方のための書き換え。\\n\\n二段落目です。');
  })()`);
  await page.evaluate(`__reading.scrollTo('鑑定文')`);
  await frame();
  for (const theme of ['dark', 'light']) {
    await page.screenshot(join(shots, `reading-editor-${theme}.png`));
    if (theme === 'dark') await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
    await frame();
  }
  await page.evaluate(`__e2e.press('変更を確定')`);
  for (let i = 0; i < 100 && (await page.evaluate(`!!document.querySelector('article[data-reading-key="honshitsu"] textarea')`)); i++) await sleep(50);
  const rewritten = await page.evaluate(`__reading.texts('kantei')[0]`);
  check('the rewrite shows for the open client, blank line kept', rewritten === 'この方のための書き換え。\n\n二段落目です。', JSON.stringify(rewritten));
  check('the rewritten section carries the client badge',
        await page.evaluate(`document.querySelector('article[data-reading-key="honshitsu"]').textContent.includes('この顧客専用')`));
  await page.screenshot(join(shots, 'reading-rewritten-light.png'));
  await stop(app);
}
