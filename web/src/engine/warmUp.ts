// The web engine runs the engine's WebAssembly first with its quick baseline code and replaces a
// function with optimised code only after it has run long enough: in the desktop host about the
// first 150 charts cost three times what later ones do. Computing that many while the page idles
// after start-up spares the reader's first keystrokes the slow code.
import { computeBundle, monthCalendar, yearFortuneRows, type ChartInput } from '.';
import { DEFAULT_SCHOOL_ID } from './copies';

/** About what it takes for the hot functions to be optimised. */
export const WARM_UP_CHARTS = 160;
/** An idle period with less left than this is left to the browser. */
const RESERVE_MS = 2;
/**
 * The most one idle period is used for. An idle period can last 50 ms, and a keystroke or a host
 * answer arriving meanwhile waits for it to end.
 */
export const SLICE_MS = 8;
/** Some charts also ask for what the fortune and calendar tabs compute on a keystroke. */
const FORTUNE_EVERY = 4;

interface IdleDeadline {
  timeRemaining(): number;
}
export type IdleScheduler = (run: (deadline: IdleDeadline) => void) => () => void;

const browserIdle: IdleScheduler | null =
  typeof window !== 'undefined' && typeof window.requestIdleCallback === 'function'
    ? (run) => {
        const id = window.requestIdleCallback(run);
        return () => window.cancelIdleCallback(id);
      }
    : null;

/** A spread of births, so the branches a reader's charts take are all warmed. */
export function warmUpBirth(n: number): ChartInput {
  return {
    name: '',
    date: { year: 1900 + ((n * 37) % 168), month: 1 + ((n * 5) % 12), day: 1 + ((n * 11) % 28) },
    time: n % 3 === 0 ? null : { hour: (n * 7) % 24, minute: (n * 13) % 60 },
    gender: n % 2 === 0 ? 'female' : 'male',
  };
}

function warmOne(n: number) {
  const { bundle } = computeBundle(warmUpBirth(n), DEFAULT_SCHOOL_ID, {}, 'standard', 2025);
  if (!bundle || n % FORTUNE_EVERY !== 0) return;
  const { meishiki } = bundle;
  yearFortuneRows(meishiki, 2020, 24);
  monthCalendar(2000 + (n % 60), 1 + (n % 12), meishiki);
}

interface WarmUpOptions {
  charts?: number;
  sliceMs?: number;
  now?: () => number;
}

/** Computes the warm-up charts in short slices of idle periods only; returns a stop. Without idle periods it does nothing. */
export function warmUpEngine(
  idle: IdleScheduler | null = browserIdle,
  { charts = WARM_UP_CHARTS, sliceMs = SLICE_MS, now = () => performance.now() }: WarmUpOptions = {},
): () => void {
  if (!idle) return () => {};
  let done = 0;
  let cancel = () => {};
  const slice = (deadline: IdleDeadline) => {
    const end = now() + sliceMs;
    while (done < charts && deadline.timeRemaining() > RESERVE_MS && now() < end) warmOne(done++);
    if (done < charts) cancel = idle(slice);
  };
  cancel = idle(slice);
  return () => cancel();
}
