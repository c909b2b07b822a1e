// Idle work runs once the page idles, or after the fallback delay where there are no idle callbacks,
// and never once cancelled.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { whenIdle } from '../src/app/whenIdle';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('with idle callbacks', () => {
  let waiting: Map<number, IdleRequestCallback>;
  let options: (IdleRequestOptions | undefined)[];
  beforeEach(() => {
    waiting = new Map();
    options = [];
    let next = 0;
    vi.stubGlobal('requestIdleCallback', (run: IdleRequestCallback, given?: IdleRequestOptions) => {
      waiting.set(++next, run);
      options.push(given);
      return next;
    });
    vi.stubGlobal('cancelIdleCallback', (handle: number) => waiting.delete(handle));
  });
  const idle = () => [...waiting.values()].forEach((run) => run({ didTimeout: false, timeRemaining: () => 10 }));

  it('runs at the idle moment with its deadline, passing the timeout on, and not before', () => {
    const run = vi.fn();
    whenIdle(run, { timeout: 1000, fallbackMs: 50 });
    expect(run).not.toHaveBeenCalled();
    expect(options).toEqual([{ timeout: 1000 }]);
    idle();
    expect(run).toHaveBeenCalledOnce();
    expect(run.mock.calls[0][0].timeRemaining()).toBe(10);
  });

  it('runs nothing once cancelled', () => {
    const run = vi.fn();
    whenIdle(run)();
    idle();
    expect(run).not.toHaveBeenCalled();
  });
});

describe('without idle callbacks', () => {
  beforeEach(() => {
    vi.stubGlobal('requestIdleCallback', undefined);
    vi.useFakeTimers();
  });

  it('runs after the fallback delay, or at once for a delay of 0', () => {
    const later = vi.fn();
    const now = vi.fn();
    whenIdle(later, { timeout: 1000, fallbackMs: 200 });
    whenIdle(now, { timeout: 1000, fallbackMs: 0 });
    expect(now).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(199);
    expect(later).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(later).toHaveBeenCalledOnce();
  });

  it('skips work that has no fallback, and a cancelled fallback never runs', () => {
    const skipped = vi.fn();
    const cancelled = vi.fn();
    whenIdle(skipped);
    whenIdle(cancelled, { fallbackMs: 50 })();
    vi.advanceTimersByTime(10_000);
    expect(skipped).not.toHaveBeenCalled();
    expect(cancelled).not.toHaveBeenCalled();
  });
});
