// The 相性診断 tab in the real host: the default pair, a client handed over from the register,
// printing through the print mode and back, and the compatibility report as PDF in each layout.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, host, launch, PAGE_HELPERS, shots, sleep, stop, waitFor, windowTitles } from './harness.mjs';

const A4_HEIGHT_PT = 841.89;
const MM = 72 / 25.4;

// Fields of the partner form, found inside its own section (the birth form has the same labels).
const AISHO_HELPERS = `
  window.__aisho = {
    form() { return [...document.querySelectorAll('section')].find((s) => s.textContent.includes('お相手の情報')); },
    field(label) {
      const l = [...this.form().querySelectorAll('label')].find((x) => x.textContent.trim().startsWith(label));
      return l && document.getElementById(l.htmlFor);
    },
    type(label, text) {
      const el = this.field(label);
      el.focus();
      el.select();
      document.execCommand('insertText', false, text);
      el.blur();
      return el.value;
    },
    panel(name) { return document.querySelector('[data-panel="' + name + '"]')?.innerText ?? ''; },
    chips() {
      return [...document.querySelectorAll('[data-relation]')].flatMap((card) => {
        const [kind, ...pairs] = [...card.firstElementChild.children].map((c) => c.textContent.trim());
        return pairs.map((p) => kind.replace(/^[✦⚠] /, '') + ' ' + p);
      });
    },
    layout(label) {
      const b = [...document.querySelectorAll('[role=radio]')].find((x) => x.textContent.includes(label));
      b.click();
      return b.getAttribute('aria-checked');
    },
    show() { this.form().scrollIntoView(); },
  };`;

function printToPdf(home, file) {
  const started = performance.now();
  execFileSync(host, ['--print-to-pdf', file, '--aisho-report'], {
    env: { ...process.env, QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'offscreen' },
    stdio: 'ignore',
    timeout: 120_000,
  });
  return performance.now() - started;
}

/** Per sheet: how far the lowest and the highest word sit from the sheet's bottom and top edges, in mm. */
function sheetMargins(file) {
  const boxes = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  return boxes
    .split('<page ')
    .slice(1)
    .map((sheet) => {
      const bottoms = [...sheet.matchAll(/yMax="([\d.]+)"/g)].map((m) => Number(m[1]));
      const tops = [...sheet.matchAll(/yMin="([\d.]+)"/g)].map((m) => Number(m[1]));
      return { bottom: (A4_HEIGHT_PT - Math.max(...bottoms)) / MM, top: Math.min(...tops) / MM };
    });
}

const LAYOUTS = [
  ['normal', 'ノーマル', '算命学 相性診断鑑定書', ['行動領域・宇宙盤解析', '精神の波長（日干同士）', '現実の結びつき（地支の位相法）'], '本人'],
  ['romance', '恋愛', 'ふたりの恋愛相性鑑定書', ['ふたりの世界の重なり（宇宙盤）', '心の波長（日干同士の引き合い）', '絆のかたち（地支が結ぶ縁）'], 'あなた'],
  ['friendship', '友情', '友情相性鑑定書', ['ふたりの行動フィールド（宇宙盤）', '気の合い方（心の波長）', '関係の土台（地支が結ぶ縁）'], 'あなた'],
];

export default async function aisho({ home }) {
  let app = await launch(home);
  let { page } = app;
  await page.evaluate(PAGE_HELPERS + AISHO_HELPERS);

  await page.evaluate(`__e2e.press('相性診断')`);
  check('the tab compares the default pair', await waitFor(page, `__aisho.panel('overlap').includes('26.3')`));
  const overlap = await page.evaluate(`__aisho.panel('overlap')`);
  check('the overlap panel reads 26.3 %, 調和型 and the three areas',
        /26\.3\s*%/.test(overlap) && overlap.includes('調和型') && ['0.985', '0.179', '0.681'].every((a) => overlap.includes(a)), overlap);
  const nikkan = await page.evaluate(`__aisho.panel('nikkan')`);
  check('the wavelength card shows 干合 with its line', nikkan.includes('干合') && nikkan.includes('辛（金）× 丙（火）／一つに溶け合う組み合わせ'), nikkan);
  const chips = await page.evaluate('__aisho.chips()');
  check('the five cross relations, grouped by kind in order of first appearance',
        JSON.stringify(chips) === JSON.stringify(['害 日支-日支', '害 日支-年支', '半会 日支-月支', '破 年支-月支', '破 月支-月支']), JSON.stringify(chips));
  check('every reading text of the screen has prose', await page.evaluate(
    `[...document.querySelectorAll('[data-panel] .font-serif.leading-\\\\[1\\\\.9\\\\]')].every((b) => b.textContent.trim().length > 20)`));

  await page.evaluate('__aisho.show()');
  await page.screenshot(join(shots, 'aisho-dark.png'));
  await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
  await page.evaluate('__e2e.nextFrame()');
  await page.evaluate('__aisho.show()');
  await page.screenshot(join(shots, 'aisho-light.png'));
  await page.evaluate(`document.querySelector('[data-panel="overlap"]').scrollIntoView()`);
  await page.screenshot(join(shots, 'aisho-light-overlap.png'));
  await page.evaluate(`__e2e.press('ダークモードに切り替え')`);
  await page.evaluate('__e2e.nextFrame()');
  await page.screenshot(join(shots, 'aisho-dark-overlap.png'));
  await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
  await page.evaluate(`document.querySelector('[data-panel="ihouho"]').scrollIntoView()`);
  await page.screenshot(join(shots, 'aisho-light-karte.png'));

  // A client from the register replaces a partner typed by hand.
  await page.evaluate(`__e2e.type('年（1897–2068）', '1988')`);
  await page.evaluate(`__e2e.leave('年（1897–2068）')`);
  await page.evaluate(`__e2e.type('登録名', '佐藤 健一')`);
  await page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
  await waitFor(page, `__e2e.text().includes('名簿に登録しました。')`);
  await page.evaluate(`__e2e.type('年（1897–2068）', '1990')`);
  await page.evaluate(`__e2e.leave('年（1897–2068）')`);
  await page.evaluate(`__aisho.type('お名前（任意）', '手入力の相手')`);
  check('the register card offers 相性お相手', await page.evaluate(`__e2e.press('相性お相手')`));
  check('a client handed over replaces the partner shown',
        await waitFor(page, `__aisho.field('お名前（任意）')?.value === '佐藤 健一' && __aisho.field('年（1897–2068）').value === '1988'`));

  // Printing: title, print mode, a cancelled dialog, and back with partner and rewritten text.
  await page.evaluate(`(() => {
    const block = document.querySelector('[data-panel="nikkan"] .group');
    [...block.querySelectorAll('button')].find((b) => b.textContent.includes('編集')).click();
  })()`);
  await page.evaluate('__e2e.nextFrame()');
  await page.evaluate(`(() => {
    const area = document.querySelector('[data-panel="nikkan"] textarea');
    area.focus(); area.select(); document.execCommand('insertText', false, 'この組のために書き換えた文。');
    [...document.querySelectorAll('[data-panel="nikkan"] button')].find((b) => b.textContent.trim() === '保存').click();
  })()`);
  await waitFor(page, `__aisho.panel('nikkan').includes('この組のために書き換えた文。')`);
  const partnerName = await page.evaluate(`__aisho.field('お名前（任意）').value`);
  await page.evaluate(`__e2e.press('✦ 相性鑑定書をPDF出力')`);
  const title = `本人様_${partnerName}様_算命学 相性診断鑑定書`;
  let titled = false;
  for (let i = 0; i < 100 && !titled; i++) {
    titled = windowTitles().includes(title);
    if (!titled) await sleep(50);
  }
  check('printing titles the window after the pair and the layout', titled, title);
  check('the print mode shows the report with both names and the rewritten text', await waitFor(page,
    `(document.querySelector('.aisho-print-root')?.innerText ?? '').includes('${partnerName} 様') &&
     document.querySelector('.aisho-print-root').innerText.includes('この組のために書き換えた文。')`));
  await sleep(800);
  try {
    execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', '印刷|Print', 'key', '--clearmodifiers', 'Escape'],
                 { timeout: 5000, stdio: 'ignore' });
  } catch {}
  await sleep(300);
  check('a cancelled dialog leaves the print mode in place', await waitFor(page, `!!document.querySelector('.aisho-print-root')`));
  await page.screenshot(join(shots, 'aisho-print-mode.png'));
  await page.evaluate(`__e2e.press('← 鑑定画面に戻る')`);
  check('coming back restores the partner and the rewritten text', await waitFor(page,
    `__aisho.field('お名前（任意）')?.value === '${partnerName}' && __aisho.panel('nikkan').includes('この組のために書き換えた文。')`));
  let restored = false;
  for (let i = 0; i < 100 && !restored; i++) {
    restored = windowTitles().includes('VESPERA') && !windowTitles().includes(title);
    if (!restored) await sleep(50);
  }
  check('the window title reads VESPERA again', restored);

  // A long common section makes the report run over several sheets.
  const long = Array.from({ length: 40 }, (_, i) =>
    `第${i + 1}段。ふたりの歩幅を合わせるための覚え書きです。違いを面白がり、重なりを大切にしながら、季節ごとに関係を見直していきましょう。`).join('\\n');
  const pdfs = [];
  for (const [id, label, docTitle, headings, selfLabel] of LAYOUTS) {
    await page.evaluate(`__aisho.layout('${label}')`);
    await page.evaluate(`(() => {
      const key = 'vespera-fortune-v1';
      const stored = JSON.parse(localStorage.getItem(key));
      stored.state.customSections = [{ id: 'e2e-long', target: 'aisho', title: '鑑定士からの言葉', content: '${long}', isEnabled: true }];
      localStorage.setItem(key, JSON.stringify(stored));
    })()`);
    await stop(app);
    const file = join(home, `aisho-${id}.pdf`);
    const ms = printToPdf(home, file);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).replace(/[ \t]+/g, ' ');
    const flat = text.replace(/\s+/g, '');
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
    console.log(`aisho ${id}: ${pages} sheets, --print-to-pdf ${Math.round(ms)} ms`);
    check(`the ${id} PDF holds the pair's names, its title and its headings`,
          flat.includes(`${selfLabel}：${selfLabel}様`) && flat.includes('お相手：お相手様') && flat.includes(docTitle.replace(/\s/g, '')) &&
          headings.every((h) => flat.includes(h)) && flat.includes('鑑定士からの言葉'), text.slice(0, 400));
    const margins = sheetMargins(file);
    console.log(`aisho ${id} sheet edges (mm, top/bottom): ${margins.map((m) => `${m.top.toFixed(1)}/${m.bottom.toFixed(1)}`).join(' ')}`);
    check(`every ${id} sheet keeps its text at least 12 mm from the bottom edge`, pages >= 2 && margins.every((m) => m.bottom >= 12),
          JSON.stringify(margins));
    check(`every ${id} sheet starts its text about 12 mm below the top edge`, margins.every((m) => m.top >= 11.5), JSON.stringify(margins));
    execFileSync('pdftoppm', ['-r', '60', '-png', file, join(shots, `aisho-${id}`)]);
    pdfs.push(file);
    app = await launch(home);
    page = app.page;
    await page.evaluate(PAGE_HELPERS + AISHO_HELPERS);
    await page.evaluate(`__e2e.press('相性診断')`);
    await waitFor(page, `__aisho.panel('overlap').includes('26.3')`);
  }
  await stop(app);
}
