// Median time of one computeBundle call through the page's engine facade, default chart, under
// Node: `npm run bench`. Uses the full reading texts of the native build when they are there.
import { existsSync, readFileSync } from 'node:fs';
import { computeBundle, installTexts, loadEngine, type ChartInput } from '../src/engine';

const RUNS = 200;
const TEXTS = new URL('../../build/native/texts.json', import.meta.url);
const input: ChartInput = { date: { year: 1990, month: 6, day: 15 }, time: { hour: 12, minute: 0 }, gender: 'female', name: '' };

await loadEngine();
const withTexts = existsSync(TEXTS) && installTexts(readFileSync(TEXTS, 'utf8')) === null;
const nenunStartYear = new Date().getFullYear() - 1;
const once = () => computeBundle(input, 'takao-standard', {}, 'standard', nenunStartYear);
for (let i = 0; i < 20; i++) once(); // warm-up: the calendar index is built on first use

const times: number[] = [];
for (let i = 0; i < RUNS; i++) {
  const start = performance.now();
  const { error } = once();
  times.push(performance.now() - start);
  if (error) throw new Error(error);
}
times.sort((a, b) => a - b);
const at = (q: number) => times[Math.min(times.length - 1, Math.floor(q * times.length))]!.toFixed(2);
console.log(
  `computeBundle (${withTexts ? 'full reading texts' : 'built-in prose only'}): ` +
    `median ${at(0.5)} ms, p90 ${at(0.9)} ms, min ${at(0)} ms over ${RUNS} calls`,
);
