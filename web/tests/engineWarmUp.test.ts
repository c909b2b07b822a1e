// Warming the engine must never cost the reader a frame, must stop when asked, and must compute
// real charts (a birth outside the calendar would warm only the error path).
import { describe, expect, it, vi } from 'vitest';
import * as engine from '../src/engine';
import { DEFAULT_SCHOOL_ID } from '../src/engine/copies';
import { warmUpBirth, warmUpEngine, WARM_UP_CHARTS, type IdleScheduler } from '../src/engine/warmUp';

/** Idle periods run by hand; each lasts for a given number of time checks. */
function manualIdle() {
  const queue: ((deadline: { timeRemaining(): number }) => void)[] = [];
  const schedule: IdleScheduler = (run) => {
    queue.push(run);
    return () => queue.splice(queue.indexOf(run), 1);
  };
  const period = (checks: number) => {
    const run = queue.shift();
    let left = checks;
    run?.({ timeRemaining: () => (left-- > 0 ? 10 : 0) });
  };
  return { schedule, period, pending: () => queue.length };
}

describe('engine warm-up', () => {
  it('computes only while an idle period has time left, and goes on in the next one', () => {
    const spy = vi.spyOn(engine, 'computeBundle');
    const idle = manualIdle();
    warmUpEngine(idle.schedule, { charts: 5, sliceMs: Infinity });
    expect(spy).not.toHaveBeenCalled();
    idle.period(2);
    expect(spy).toHaveBeenCalledTimes(2);
    idle.period(0);
    expect(spy).toHaveBeenCalledTimes(2);
    idle.period(10);
    expect(spy).toHaveBeenCalledTimes(5);
    expect(idle.pending()).toBe(0);
    spy.mockRestore();
  });

  it('uses only a short slice of a long idle period, so input never waits long behind it', () => {
    const spy = vi.spyOn(engine, 'computeBundle');
    const idle = manualIdle();
    let clock = 0;
    // Each chart takes 3 ms on this clock: an 8 ms slice starts three of them.
    spy.mockImplementation(() => ((clock += 3), { bundle: null, error: 'x' }));
    warmUpEngine(idle.schedule, { charts: 10, sliceMs: 8, now: () => clock });
    idle.period(1000);
    expect(spy).toHaveBeenCalledTimes(3);
    idle.period(1000);
    expect(spy).toHaveBeenCalledTimes(6);
    spy.mockRestore();
  });

  it('stops when asked, between idle periods', () => {
    const spy = vi.spyOn(engine, 'computeBundle');
    const idle = manualIdle();
    const stop = warmUpEngine(idle.schedule, { charts: 5, sliceMs: Infinity });
    idle.period(1);
    stop();
    expect(idle.pending()).toBe(0);
    expect(spy).toHaveBeenCalledTimes(1);
    spy.mockRestore();
  });

  it('does nothing where the page has no idle periods', () => {
    const spy = vi.spyOn(engine, 'computeBundle');
    warmUpEngine(null)();
    expect(spy).not.toHaveBeenCalled();
    spy.mockRestore();
  });

  it('warms with charts the engine computes', () => {
    const failed = Array.from({ length: WARM_UP_CHARTS }, (_, n) => n).filter(
      (n) => engine.computeBundle(warmUpBirth(n), DEFAULT_SCHOOL_ID, {}, 'standard', 2025).bundle === null,
    );
    expect(failed).toEqual([]);
    const idle = manualIdle();
    warmUpEngine(idle.schedule, { sliceMs: Infinity });
    expect(() => idle.period(Infinity)).not.toThrow();
    expect(idle.pending()).toBe(0);
  });
});
