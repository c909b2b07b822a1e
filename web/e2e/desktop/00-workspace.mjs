// The workspace frame: typing, school and time controls, theme and zoom kept across a restart,
// printing and the window title.
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { check, launch, PAGE_HELPERS, shots, sleep, stop, windowTitles } from './harness.mjs';

export default async function workspace({ home }) {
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

}
