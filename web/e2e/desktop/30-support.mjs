// The settings tab's support panel in the real host: the address is the one the program was built
// with (cmake/settings.cmake, or the -D given when configuring), handed over by the host.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, launch, PAGE_HELPERS, shots, stop } from './harness.mjs';

function builtAddress() {
  const cache = readFileSync(new URL('../../../build/native/CMakeCache.txt', import.meta.url), 'utf8');
  return cache.match(/^VESPERA_SUPPORT_EMAIL:STRING=(.*)$/m)?.[1];
}

export default async function support({ home }) {
  const app = await launch(home);
  const { page } = app;
  await page.evaluate(PAGE_HELPERS);
  const address = builtAddress();

  await page.evaluate(`[...document.querySelectorAll('[role=tab]')].find((t) => t.textContent.trim() === '設定').click()`);
  await page.evaluate('__e2e.nextFrame()');
  const panel = await page.evaluate(`(() => {
    const heading = [...document.querySelectorAll('h2,h3')].find((h) => h.textContent.includes('サポート'));
    return heading ? heading.closest('section')?.innerText ?? heading.parentElement.innerText : '';
  })()`);
  check('the support panel shows the address the host was built with', !!address && panel.includes(address),
        `${address} not in: ${panel}`);
  check('the panel offers to copy the address', /アドレスをコピー/.test(panel));

  await page.evaluate(`[...document.querySelectorAll('h2,h3')].find((h) => h.textContent.includes('サポート')).scrollIntoView()`);
  await page.screenshot(join(shots, 'support-dark.png'));
  await page.evaluate(`__e2e.press('ライトモードに切り替え')`);
  await page.evaluate('__e2e.nextFrame()');
  await page.screenshot(join(shots, 'support-light.png'));
  await stop(app);
}
