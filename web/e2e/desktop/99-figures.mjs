// Figures: cold start to an interactive workspace, and keystroke to redrawn chart.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, PAGE_HELPERS, stop } from './harness.mjs';

export default async function figures() {
  const starts = [];
  for (let i = 0; i < 5; i++) {
    const coldHome = mkdtempSync(join(tmpdir(), 'vespera-cold-'));
    const run = await launch(coldHome);
    starts.push(run.startMs);
    if (i < 4) {
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
    else {
      await run.page.evaluate(PAGE_HELPERS);
      const latencies = await run.page.evaluate(`(async () => {
        const times = [];
        for (let k = 0; k < 50; k++) {
          const year = String(1950 + k);
          const t0 = performance.now();
          __e2e.type('年（1897–2068）', year);
          while (!document.body.innerText.includes(year + '年・')) await new Promise((r) => requestAnimationFrame(r));
          times.push(performance.now() - t0);
        }
        return times.sort((a, b) => a - b);
      })()`);
      console.log(`figure: keystroke to redrawn chart, median ${latencies[25].toFixed(1)} ms over 50 edits`);
      await stop(run);
      rmSync(coldHome, { recursive: true, force: true });
    }
  }
  starts.sort((a, b) => a - b);
  console.log(`figure: cold start to interactive workspace, median ${starts[2].toFixed(0)} ms (${starts.map((s) => s.toFixed(0)).join(', ')})`);
}
