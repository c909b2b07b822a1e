// Median time of one computeBundle call through the page's engine facade, default chart, under
// Node: `npm run bench`. Uses the full reading texts of the native build when they are there, and
// prints the same chart computed natively (engine function, and the same JSON entry) from the
// native benchmark in the same run.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { computeBundle, installTexts, loadEngine, type ChartInput } from '../src/engine';

const RUNS = 400;
const TEXTS = new URL('../../build/native/texts.json', import.meta.url);
const NATIVE_BENCH = fileURLToPath(new URL('../../build/native/core/bench/vespera_core_bench', import.meta.url));
// The native benchmark uses the same start year, so both sides compute the same twelve year rows.
const NENUN_START_YEAR = 2025;
const input: ChartInput = { date: { year: 1990, month: 6, day: 15 }, time: { hour: 12, minute: 0 }, gender: 'female', name: '' };

await loadEngine();
const withTexts = existsSync(TEXTS) && installTexts(readFileSync(TEXTS, 'utf8')) === null;
const once = () => computeBundle(input, 'takao-standard', {}, 'standard', NENUN_START_YEAR);
for (let i = 0; i < 50; i++) once(); // warm-up: the calendar index is built on first use, the JIT settles

const times: number[] = [];
for (let i = 0; i < RUNS; i++) {
  const start = performance.now();
  const { error } = once();
  times.push(performance.now() - start);
  if (error) throw new Error(error);
}
times.sort((a, b) => a - b);
const at = (q: number) => times[Math.min(times.length - 1, Math.floor(q * times.length))]!;
const page = at(0.5);
console.log(
  `page (WebAssembly, Node ${process.versions.node}) computeBundle, default chart, ` +
    `${withTexts ? 'full reading texts' : 'built-in prose only'}: ` +
    `median ${page.toFixed(3)} ms, p90 ${at(0.9).toFixed(3)} ms, min ${at(0).toFixed(3)} ms over ${RUNS} calls`,
);

interface NativeRun {
  name: string;
  real_time: number;
  time_unit: string;
  error_occurred?: boolean;
  error_message?: string;
}
if (!existsSync(NATIVE_BENCH)) {
  console.log(`native: ${NATIVE_BENCH} is not built (make build)`);
} else {
  const report = JSON.parse(
    execFileSync(NATIVE_BENCH, ['--benchmark_filter=DefaultChart', '--benchmark_format=json', '--benchmark_repetitions=5',
      '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' }),
  ) as { benchmarks: NativeRun[] };
  const toMs = { ns: 1e-6, us: 1e-3, ms: 1 } as Record<string, number>;
  for (const run of report.benchmarks.filter((b) => b.name.endsWith('_median'))) {
    if (run.error_occurred) {
      console.log(`native ${run.name}: ${run.error_message}`);
      continue;
    }
    const ms = run.real_time * (toMs[run.time_unit] ?? NaN);
    const what = run.name.includes('ThroughEntry') ? 'the same JSON entry' : 'the engine function';
    console.log(`native ${what} (${run.name.replace(/_median$/, '')}): median ${ms.toFixed(3)} ms — page ÷ native = ${(page / ms).toFixed(1)}×`);
  }
}
