// Figures: cold start to an interactive workspace beside the same host's cold start on an empty
// page (the web engine's floor), and the work and paint of a keystroke with each chart view open.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, launch, stop } from './harness.mjs';
import { measureKeystrokes } from './keystrokes.mjs';

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// The same program and the same fresh data folder, but a blank document instead of the page.
async function emptyPageStart() {
  const home = mkdtempSync(join(tmpdir(), 'vespera-cold-'));
  const run = await launch(home, ['--empty-page']);
  await stop(run);
  rmSync(home, { recursive: true, force: true });
  return run.startMs;
}

export default async function figures() {
  const starts = [];
  const floors = [];
  for (let i = 0; i < 5; i++) {
    // Taken in turns with the workspace, so a busy moment on the machine weighs on both alike.
    floors.push(await emptyPageStart());
    const coldHome = mkdtempSync(join(tmpdir(), 'vespera-cold-'));
    const run = await launch(coldHome);
    starts.push(run.startMs);
    if (i < 4) {
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
    else {
      // Where the page's own start goes: its marks, in milliseconds since the document was requested.
      const marks = await run.page.evaluate(`performance.getEntriesByType('mark')
        .filter((m) => m.name.startsWith('vespera-')).map((m) => m.name.slice(8) + ' ' + m.startTime.toFixed(0)).join(', ')`);
      console.log(`figure: page start marks (ms after navigation): ${marks}`);
      // The first screen's words are all in the page's two font files (the faces whose ranges
      // start with ASCII): no range slice has been loaded for it. Once the page has idled, the two
      // faces are declared a second time after the slices, over the same files.
      const fonts = await run.page.evaluate(`[...document.fonts].filter((f) => f.status !== 'unloaded')
        .map((f) => f.family + ' ' + (/^U\\+20-7E,/i.test(f.unicodeRange) ? 'page' : f.unicodeRange.slice(0, 40)))`);
      check('the first chart is drawn from the two page font files alone',
            new Set(fonts).size === 2 && fonts.every((f) => f.endsWith(' page')), fonts.join(' / '));
      // The last workspace stays open for the keystroke figures of every chart view.
      await measureKeystrokes(run.page, check);
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
  }
  const list = (times) => times.map((t) => t.toFixed(0)).join(', ');
  console.log(`figure: cold start to interactive workspace, median ${median(starts).toFixed(0)} ms (${list(starts)})`);
  console.log(`figure: cold start on an empty page (web engine floor), median ${median(floors).toFixed(0)} ms (${list(floors)})`);
  console.log(`figure: workspace cold start ÷ empty page = ${(median(starts) / median(floors)).toFixed(2)}× (aim ≤ 1.5×)`);
}
