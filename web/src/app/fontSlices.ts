// The package's range slices are registered once the page idles after its first render, as their
// rules cost the first style pass. A report laid out for print before then would go without them
// (a client's rare kanji, a reader's own prose), so it asks for them first.
import { whenIdle } from './whenIdle';

let register: (() => Promise<void>) | null = null;
let registered: Promise<void> | null = null;

type Idle = (run: () => void) => void;

const idleSoon: Idle = (run) => void whenIdle(run, { timeout: 1000, fallbackMs: 200 });

/** Registers the slices with `load` once the page idles, or earlier when a report asks for them. */
export function scheduleFontSlices(load: () => Promise<unknown>, idle: Idle = idleSoon): void {
  register = () => (registered ??= load().then(
    // New faces lay out every text of the page again: done here, at once, so that whoever waits for
    // the slices (the background tags) starts after that layout rather than meeting it later.
    () => void document.documentElement.getBoundingClientRect(),
    () => undefined, // slices that fail to load leave the fallback fonts
  ));
  idle(() => void register?.());
}

/** Resolves once the slices are registered and the page laid out with them, registering them now if they are still waiting; at once where none are scheduled. */
export function fontSlicesRegistered(): Promise<void> {
  return register ? register() : Promise.resolve();
}
