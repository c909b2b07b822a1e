// The register views in the real host: two clients registered from the chart, the 名簿 table sorted
// and searched, a client opened (form locked, banner), a text written for that client, and all of it
// found again after a restart.
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, stop, waitFor } from './harness.mjs';

// Fields without a visible label are found by their accessible name.
const VIEW_HELPERS = `
  Object.assign(window.__e2e, {
    named(name) { return document.querySelector('[aria-label="' + name + '"]'); },
    fill(name, text) {
      const el = this.named(name);
      el.focus();
      el.select?.();
      document.execCommand('insertText', false, text);
      return el.value;
    },
    registerTable() {
      return [...document.querySelectorAll('table')].find((t) => t.querySelector('thead button[title="クリックで並べ替え"]'));
    },
    tableNames() {
      return [...this.registerTable().querySelectorAll('tbody tr')].map((tr) => tr.querySelector('td')?.textContent).filter(Boolean);
    },
    cardButton(name, label) {
      const card = [...document.querySelectorAll('li')].find((li) => li.querySelector('input[aria-label$=" の登録名"]')?.value === name);
      const button = card && [...card.querySelectorAll('button')].find((b) => b.textContent.trim() === label);
      button?.click();
      return !!button;
    },
    activeTab() { return document.querySelector('[role="tab"][aria-selected="true"]')?.textContent.trim(); },
  });`;

const hasText = (text) => `__e2e.text().includes(${JSON.stringify(text)})`;
// Sections below the fold skip rendering (and so drop out of innerText); their DOM text still counts.
const inPage = (text) => `document.body.textContent.includes(${JSON.stringify(text)})`;

async function registerChart(page, year, name, count) {
  await page.evaluate(`__e2e.type('年（1897–2068）', '${year}')`);
  await page.evaluate(`__e2e.leave('年（1897–2068）')`);
  await page.evaluate(`__e2e.type('登録名', '${name}')`);
  await page.evaluate(`__e2e.press('＋ この命式を名簿に登録')`);
  return waitFor(page, `/(^|\\n)${count}件(\\n|$)/.test(__e2e.text())`);
}

async function bothThemes(page, name) {
  for (let i = 0; i < 2; i++) {
    const dark = await page.evaluate(`document.documentElement.classList.contains('dark')`);
    await page.evaluate('__e2e.nextFrame()');
    await page.screenshot(join(shots, `${name}-${dark ? 'dark' : 'light'}.png`));
    await page.evaluate(`__e2e.press('${dark ? 'ライトモードに切り替え' : 'ダークモードに切り替え'}')`);
  }
}

export default async function registerViews({ home }) {
  let app = await launch(home);
  let { page } = app;
  await page.evaluate(PAGE_HELPERS);
  await page.evaluate(VIEW_HELPERS);

  check('two charts are registered from the form',
        (await registerChart(page, 1985, '山田 花子', 1)) && (await registerChart(page, 1972, '佐藤 一郎', 2)));
  check('the cards show both clients, newest first',
        await waitFor(page, `[...document.querySelectorAll('li input[aria-label$=" の登録名"]')].map((i) => i.value).join() === '佐藤 一郎,山田 花子'`));

  await page.evaluate(`__e2e.press('名簿')`);
  check('the 名簿 tab shows the table and no quick register',
        (await waitFor(page, hasText('2 / 2 件'))) && !(await page.evaluate(hasText('顧客名簿（登録リスト）'))));
  await page.evaluate(`__e2e.press('氏名')`);
  await page.evaluate('__e2e.nextFrame()');
  check('sorting by name ascending', (await page.evaluate('__e2e.tableNames().join()')) === '佐藤 一郎,山田 花子' &&
        (await page.evaluate(`!!__e2e.press('氏名 ▲')`)));
  await page.evaluate('__e2e.nextFrame()');
  check('a second click turns the order round', (await page.evaluate('__e2e.tableNames().join()')) === '山田 花子,佐藤 一郎');
  await bothThemes(page, 'register-table');

  await page.evaluate(`__e2e.type('一覧を検索', '花子')`);
  check('searching the table finds one client', await waitFor(page, hasText('1 / 2 件')));
  await page.evaluate(`__e2e.press('鑑定')`);
  check('鑑定 opens the client on the 命式 tab', await waitFor(page, `__e2e.activeTab() === '命式'`));
  check('the banner names the client', await waitFor(page, hasText('名簿の山田 花子様を表示中です')));
  check('the birth form is locked', await page.evaluate(`__e2e.field('氏名（任意）').disabled && __e2e.field('年（1897–2068）').disabled`));
  check('the chart is the client’s (born 1985, 乙丑)', await page.evaluate(`/乙丑年生まれ/.test(__e2e.text())`));

  // A section written for this client alone, under the reading.
  await page.evaluate(`[...document.querySelectorAll('summary')].find((s) => s.textContent.includes('様専用の鑑定結果を追加')).click()`);
  await page.evaluate(`__e2e.fill('追加するタイトル', '山田様への特別なメッセージ')`);
  await page.evaluate(`__e2e.fill('追加する本文', '今年は学びの年です。\\n\\n焦らず進みましょう。')`);
  await page.evaluate(`__e2e.press('＋ 追加（カルテに保存）')`);
  check('the client text appears under the reading', await waitFor(page, inPage('焦らず進みましょう。')));
  await page.evaluate(`[...document.querySelectorAll('h4')].find((h) => h.textContent.includes('山田様への特別なメッセージ')).scrollIntoView({ block: 'center' })`);
  await bothThemes(page, 'register-karte');
  await page.evaluate(`[...document.querySelectorAll('h2')].find((h) => h.textContent === '顧客名簿（登録リスト）').scrollIntoView()`);
  await bothThemes(page, 'register-cards');
  await stop(app);

  app = await launch(home);
  page = app.page;
  await page.evaluate(PAGE_HELPERS);
  await page.evaluate(VIEW_HELPERS);
  check('after a restart both clients are registered', await waitFor(page, `/(^|\\n)2件(\\n|$)/.test(__e2e.text())`));
  check('the client text is not shown before the client is opened', !(await page.evaluate(inPage('山田様への特別なメッセージ'))));
  check('本人として開く on the card opens the client', await page.evaluate(`__e2e.cardButton('山田 花子', '本人として開く')`) &&
        (await waitFor(page, hasText('名簿の山田 花子様を表示中です'))));
  check('the client text is found again', await waitFor(page, inPage('山田様への特別なメッセージ')));
  await page.evaluate(`__e2e.press('紐付けを解除して自由入力')`);
  check('unlinking hides the client text and unlocks the form',
        (await waitFor(page, `!${inPage('山田様への特別なメッセージ')}`)) && !(await page.evaluate(`__e2e.field('氏名（任意）').disabled`)));
  check('相性お相手 opens the 相性診断 tab', (await page.evaluate(`__e2e.cardButton('佐藤 一郎', '相性お相手')`)) &&
        (await waitFor(page, `__e2e.activeTab() === '相性診断'`)));
  await stop(app);
}
