// A report printed before the page idles must not go without the range slices; once they are
// registered, asking again loads nothing more.
import { beforeEach, describe, expect, it, vi } from 'vitest';

type FontSlices = typeof import('../src/app/fontSlices');
let slices: FontSlices;

beforeEach(async () => {
  vi.resetModules();
  slices = await import('../src/app/fontSlices');
});

/** An idle period run by hand, and a load that finishes when told to. */
function fixture() {
  const waiting: (() => void)[] = [];
  let finish = () => {};
  const load = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
  return { idle: (run: () => void) => waiting.push(run), runIdle: () => waiting.splice(0).forEach((run) => run()), load, finish: () => finish() };
}

const settled = async (promise: Promise<void>) => {
  let done = false;
  void promise.then(() => (done = true));
  await new Promise((resolve) => setTimeout(resolve, 0));
  return done;
};

describe('font slices', () => {
  it('answers at once where none are scheduled', async () => {
    expect(await settled(slices.fontSlicesRegistered())).toBe(true);
  });

  it('are registered when the page idles, and a report asking afterwards waits for nothing new', async () => {
    const f = fixture();
    slices.scheduleFontSlices(f.load, f.idle);
    expect(f.load).not.toHaveBeenCalled();
    f.runIdle();
    expect(f.load).toHaveBeenCalledTimes(1);
    const asked = slices.fontSlicesRegistered();
    expect(await settled(asked)).toBe(false);
    f.finish();
    expect(await settled(asked)).toBe(true);
    expect(f.load).toHaveBeenCalledTimes(1);
  });

  it('are registered at once for a report that asks before the page idles, and only once', async () => {
    const f = fixture();
    slices.scheduleFontSlices(f.load, f.idle);
    const asked = slices.fontSlicesRegistered();
    expect(f.load).toHaveBeenCalledTimes(1);
    expect(await settled(asked)).toBe(false);
    f.finish();
    expect(await settled(asked)).toBe(true);
    f.runIdle();
    expect(f.load).toHaveBeenCalledTimes(1);
  });

  it('let a report go on when they fail to load', async () => {
    slices.scheduleFontSlices(() => Promise.reject(new Error('missing')), () => {});
    expect(await settled(slices.fontSlicesRegistered())).toBe(true);
  });
});
