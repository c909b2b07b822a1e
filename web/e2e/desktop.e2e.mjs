// The real desktop host, driven through its loopback debugging port under a virtual display. Each
// scenario in desktop/ (in name order) gets a fresh data folder; VESPERA_E2E_ONLY=name runs those
// whose file name contains it. Prints figures and leaves screenshots in a temp folder.
// Run inside a display: xvfb-run -a node --experimental-websocket e2e/desktop.e2e.mjs [path/to/vespera]
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, shots, tally } from './desktop/harness.mjs';

const only = process.env.VESPERA_E2E_ONLY;
const scenarios = readdirSync(new URL('./desktop/', import.meta.url))
  .filter((f) => /^\d\d-.+\.mjs$/.test(f) && (!only || f.includes(only)))
  .sort();
for (const file of scenarios) {
  const home = mkdtempSync(join(tmpdir(), 'vespera-e2e-'));
  console.log(`# ${file}`);
  try {
    const { default: run } = await import(`./desktop/${file}`);
    await run({ home });
  } catch (error) {
    check(`${file} ran to the end`, false, error.stack ?? String(error));
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}
console.log(`screenshots: ${shots}`);
console.log(`desktop e2e: ${tally.passed} passed, ${tally.failed} failed`);
process.exit(tally.failed ? 1 : 0);
