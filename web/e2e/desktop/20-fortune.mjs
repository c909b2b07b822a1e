// The 運勢 and 暦 tabs for the default chart and the age basis switch. The work per edit on these
// views is taken by the figures scenario.
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, stop } from './harness.mjs';

const FORTUNE_HELPERS = `
  window.__fortune = {
    tab(name) {
      const t = [...document.querySelectorAll('[role=tab]')].find((b) => b.textContent.trim() === name);
      t.click();
      return !!t;
    },
    bodyRows() {
      return [...document.querySelectorAll('[id^=workspace-panel-] tbody tr, [id^=workspace-panel-] [role=row]')]
        .filter((r) => !r.querySelector('th, [role=columnheader]'));
    },
    rows() {
      return this.bodyRows().map((r) => [...r.children].map((c) => c.textContent.trim()));
    },
    chips(year) {
      const row = [...document.querySelectorAll('[id^=workspace-panel-] tbody tr')].find((r) => r.children[0].textContent.startsWith(year + '年'));
      return row ? [...row.lastElementChild.querySelectorAll('span[title]')].map((c) => c.textContent) : null;
    },
    title() { return document.querySelector('nav[aria-label="表示する月"] h3')?.textContent; },
    scrollTo(text) {
      const h = [...document.querySelectorAll('h2')].find((x) => x.textContent.startsWith(text));
      h?.scrollIntoView({ block: 'start' });
    },
  };`;

export default async function fortune({ home }) {
  const app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS + FORTUNE_HELPERS);
  const frame = () => page.evaluate('__e2e.nextFrame()');

  // 大運
  await page.evaluate(`__fortune.tab('運勢')`);
  await frame();
  const daiunRows = await page.evaluate('__fortune.rows()');
  check('大運 lists the ten cycles from 3〜12歳 辛巳 to 93〜102歳 壬申',
        daiunRows.length === 10 && daiunRows[0].slice(0, 4).join(' ') === '3〜12歳 辛巳 貫索星 天極星' &&
          daiunRows[9].slice(0, 2).join(' ') === '93〜102歳 壬申',
        JSON.stringify(daiunRows.slice(0, 2)));
  check('大運 marks 己卯 and 戊寅 as void cycles',
        daiunRows.map((r) => r[4]).join(',') === '—,—,大運天中殺,大運天中殺,—,—,—,—,—,—');
  const summary = await page.evaluate(`document.querySelector('dl').textContent`);
  check('the summary reads 逆行 and 立運 3歳', summary.includes('順逆: 逆行') && summary.includes('立運: 3歳'), summary);
  await page.evaluate(`__fortune.scrollTo('運勢')`);
  await page.screenshot(join(shots, 'fortune-daiun-dark.png'));

  // 年運
  await page.evaluate(`__fortune.tab('年運')`);
  await frame();
  const nenun = await page.evaluate('__fortune.rows()');
  const row2025 = nenun.find((r) => r[0].startsWith('2025年'));
  check('年運 2025 reads 乙巳 禄存星 天極星', row2025 && row2025.slice(2, 5).join(' ') === '乙巳 禄存星 天極星', JSON.stringify(row2025));
  check('年運 2025 carries 干合 and 天剋地冲', JSON.stringify(await page.evaluate(`__fortune.chips(2025)`)) === '["干合","天剋地冲"]');
  const ageBefore = row2025?.[1];
  await page.screenshot(join(shots, 'fortune-nenun-dark.png'));

  // 100年運
  await page.evaluate(`__fortune.tab('100年運')`);
  await frame();
  // Only the rows near the box's view are drawn; the table states all 101 and the last one is
  // drawn once the box is scrolled to its end.
  const hundred = await page.evaluate(`(async () => {
    const table = document.querySelector('[role=table][aria-label="100年運表"]');
    const first = __fortune.rows()[0];
    const box = table.parentElement;
    box.scrollTop = box.scrollHeight;
    box.dispatchEvent(new Event('scroll'));
    await __e2e.nextFrame();
    const rows = __fortune.bodyRows();
    const last = rows.at(-1);
    const result = { count: Number(table.getAttribute('aria-rowcount')) - 1, first: first[1], last: last.children[1].textContent,
                     lastIndex: last.getAttribute('aria-rowindex') };
    box.scrollTop = 0;
    box.dispatchEvent(new Event('scroll'));
    await __e2e.nextFrame();
    return result;
  })()`);
  check('the 100-year table has 101 rows from 1990 to 2090',
        hundred.count === 101 && hundred.first === '1990年' && hundred.last === '2090年' && hundred.lastIndex === '102',
        JSON.stringify(hundred));
  await page.evaluate(`__e2e.press('今年へジャンプ')`);
  await new Promise((r) => setTimeout(r, 900));
  const centred = await page.evaluate(`(() => {
    const row = document.querySelector('[data-current-year]');
    if (!row) return Infinity;
    const box = row.closest('.overflow-auto');
    const r = row.getBoundingClientRect(), b = box.getBoundingClientRect();
    return Math.abs((r.top + r.bottom) / 2 - (b.top + b.bottom) / 2);
  })()`);
  check('今年へジャンプ centres this year in the box', centred < 30, `${centred.toFixed(0)} px off centre`);
  await page.screenshot(join(shots, 'fortune-hyakunen-dark.png'));

  // Switching the age basis in the settings changes the 年齢 column.
  await page.evaluate(`__fortune.tab('設定')`);
  await frame();
  await page.evaluate(`[...document.querySelectorAll('[role=radiogroup][aria-label="年齢の表示基準"] label')].find((l) => l.textContent.includes('数え年')).click()`);
  await frame();
  await page.evaluate(`__fortune.tab('運勢')`);
  await frame();
  await page.evaluate(`__fortune.tab('年運')`);
  await frame();
  const ageAfter = (await page.evaluate('__fortune.rows()')).find((r) => r[0].startsWith('2025年'))?.[1];
  check('数え年 changes the 年齢 of 2025 from 35歳 to 36歳', ageBefore === '35歳' && ageAfter === '36歳', `${ageBefore} → ${ageAfter}`);

  await page.evaluate(`__fortune.tab('月運')`);
  await frame();
  await page.screenshot(join(shots, 'fortune-getsuun-dark.png'));
  await page.evaluate(`__fortune.tab('日運')`);
  await frame();
  await page.screenshot(join(shots, 'fortune-nichiun-dark.png'));

  // 暦: back to June 2025.
  await page.evaluate(`__fortune.tab('暦')`);
  await frame();
  for (let i = 0; i < 240 && (await page.evaluate('__fortune.title()')) !== '2025年 6月'; i++) {
    const [y, m] = (await page.evaluate('__fortune.title()')).match(/\d+/g).map(Number);
    await page.evaluate(`__e2e.press('${y * 12 + m > 2025 * 12 + 6 ? '前の月' : '次の月'}')`);
  }
  await frame();
  const june = await page.evaluate(`(() => {
    const cells = [...document.querySelectorAll('button[data-date]')];
    const d = cells.find((c) => c.getAttribute('aria-label') === '2025-06-15 乙卯');
    return { count: cells.length, first: cells[0]?.dataset.date, void: d?.dataset.void === 'true', text: d?.textContent };
  })()`);
  check('June 2025 is 42 cells from 2025-05-26', june.count === 42 && june.first === '2025-05-26', JSON.stringify(june));
  check('2025-06-15 乙卯 is marked void', june.void && june.text?.startsWith('15乙卯禄存・天馳'), JSON.stringify(june));
  await page.evaluate(`__e2e.press('2025-06-15 乙卯')`);
  await frame();
  await page.evaluate(`__fortune.scrollTo('暦')`);
  await page.screenshot(join(shots, 'koyomi-dark.png'));

  // Light theme.
  await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
  await page.evaluate(`__e2e.press('2025-06-15 乙卯')`);
  await frame();
  await page.evaluate(`__fortune.scrollTo('暦')`);
  await page.screenshot(join(shots, 'koyomi-light.png'));
  await page.evaluate(`__fortune.tab('運勢')`);
  await frame();
  await page.evaluate(`__fortune.scrollTo('運勢')`);
  await page.screenshot(join(shots, 'fortune-daiun-light.png'));
  for (const [view, file] of [['年運', 'nenun'], ['100年運', 'hyakunen'], ['月運', 'getsuun'], ['日運', 'nichiun']]) {
    await page.evaluate(`__fortune.tab('${view}')`);
    await frame();
    await page.screenshot(join(shots, `fortune-${file}-light.png`));
  }
  await stop(app);
}
