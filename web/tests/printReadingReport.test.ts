import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { computeBundle, type ChartBundle } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { printReadingReport, printTitle } from '../src/views/workspace/printReadingReport';
import { installFakeHost } from './fakeHost';

const bundleFor = (name: string): ChartBundle =>
  computeBundle({ ...DEFAULT_INPUT, name }, 'takao-standard', {}, 'standard', 2025).bundle!;

let print: ReturnType<typeof vi.fn>;
/** What the page and the window were titled at each moment that matters. */
let seen: string[];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  document.title = 'VESPERA（作業中）';
  seen = [];
  print = vi.fn(() => seen.push(`print with ${document.title}`));
  vi.spyOn(window, 'print').mockImplementation(print);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** A host that records each window title it is given, and fails them when told to. */
function titleHost(fail = false) {
  return installFakeHost({
    'plugin:window|set_title': ({ title }) => {
      seen.push(`window ${String(title)}`);
      return fail ? Promise.reject('ウィンドウが見つかりません') : null;
    },
  });
}

describe('print title', () => {
  it.each([
    ['', 'お客様様_算命学鑑定書'],
    ['   ', 'お客様様_算命学鑑定書'],
    ['山田 花子', '山田 花子様_算命学鑑定書'],
  ])('for the name %j is %s', (name, title) => {
    expect(printTitle(name)).toBe(title);
  });
});

describe('printing the reading report', () => {
  it('titles page and window after the client, prints after 300 ms and restores 1000 ms later', async () => {
    titleHost();
    printReadingReport(bundleFor(''), () => undefined);
    expect(document.title).toBe('お客様様_算命学鑑定書');
    await vi.advanceTimersByTimeAsync(299);
    expect(print).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(print).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(999);
    expect(document.title).toBe('お客様様_算命学鑑定書');
    await vi.advanceTimersByTimeAsync(1);
    expect(document.title).toBe('VESPERA（作業中）');
    expect(seen).toEqual([
      'window お客様様_算命学鑑定書',
      'print with お客様様_算命学鑑定書',
      'window VESPERA',
    ]);
  });

  it('logs a window title the host refuses and prints all the same', async () => {
    titleHost(true);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    printReadingReport(bundleFor('山田 花子'), () => undefined);
    await vi.advanceTimersByTimeAsync(1300);
    expect(print).toHaveBeenCalledTimes(1);
    expect(document.title).toBe('VESPERA（作業中）');
    expect(error).toHaveBeenCalledTimes(2);
    expect(error.mock.calls[0]![1]).toBeInstanceOf(Error);
    expect(String(error.mock.calls[0]![1])).toContain('ウィンドウが見つかりません');
  });

  it('restores the titles even when the print call fails', async () => {
    const host = titleHost();
    print.mockImplementation(() => {
      throw new Error('印刷できません');
    });
    printReadingReport(bundleFor('山田 花子'), () => undefined);
    await expect(vi.advanceTimersByTimeAsync(300)).rejects.toThrow('印刷できません');
    await vi.advanceTimersByTimeAsync(1000);
    expect(document.title).toBe('VESPERA（作業中）');
    expect(host.mock.calls.at(-1)).toEqual(['plugin:window|set_title', { title: 'VESPERA' }, undefined]);
  });

  it('leaves the window alone outside the desktop host', async () => {
    printReadingReport(bundleFor('山田 花子'), () => undefined);
    await vi.advanceTimersByTimeAsync(1300);
    expect(seen).toEqual(['print with 山田 花子様_算命学鑑定書']);
    expect(document.title).toBe('VESPERA（作業中）');
  });

  it('flashes the reason and prints nothing without a chart', async () => {
    const host = titleHost();
    const flash = vi.fn();
    printReadingReport(null, flash);
    await vi.advanceTimersByTimeAsync(2000);
    expect(flash).toHaveBeenCalledWith(
      '顧客データが選択されていないか、命式データがまだ読み込まれていません。生年月日を入力してから印刷してください。',
    );
    expect(print).not.toHaveBeenCalled();
    expect(host).not.toHaveBeenCalled();
    expect(document.title).toBe('VESPERA（作業中）');
  });
});
