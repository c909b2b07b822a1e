import { describe, expect, it } from 'vitest';
import { getVersion, relaunch } from '../src/host/app';
import { invoke, isDesktop } from '../src/host/bridge';
import { checkForUpdate, createProgressCounter, type UpdateEvent } from '../src/host/updater';
import { callsOf, installFakeHost } from './fakeHost';

const started = (contentLength?: number | null): UpdateEvent => ({
  event: 'Started',
  data: contentLength === undefined ? {} : { contentLength },
});
const progress = (chunkLength: number): UpdateEvent => ({ event: 'Progress', data: { chunkLength } });
const finished: UpdateEvent = { event: 'Finished', data: {} };

const percentages = (events: UpdateEvent[]) => {
  const count = createProgressCounter();
  return events.map(count);
};

describe('download percentages', () => {
  it.each<[string, UpdateEvent[], (number | null)[]]>([
    ['a known size', [started(1000), progress(250), progress(250), progress(499), finished], [0, 25, 50, 99, 100]],
    ['rounding to the nearest percent', [started(3), progress(1), progress(1)], [0, 33, 67]],
    ['chunks that reach the whole size', [started(100), progress(60), progress(40), finished], [0, 60, 99, 100]],
    ['chunks beyond the announced size', [started(100), progress(150), progress(10), finished], [0, 99, 99, 100]],
    ['no size given', [started(), progress(5000), progress(5000), finished], [null, null, null, 100]],
    ['a null size', [started(null), progress(1), finished], [null, null, 100]],
    ['a zero size', [started(0), progress(10), finished], [null, null, 100]],
  ])('with %s', (_, events, expected) => {
    expect(percentages(events)).toEqual(expected);
  });

  it('never reports 100 before Finished', () => {
    const count = createProgressCounter();
    const seen = [count(started(7))];
    for (let i = 0; i < 20; i++) seen.push(count(progress(1)));
    expect(seen.filter((p) => p === 100)).toEqual([]);
    expect(count(finished)).toBe(100);
  });

  it('ignores events it does not know', () => {
    const count = createProgressCounter();
    expect(count({ event: 'Paused' } as unknown as UpdateEvent)).toBeUndefined();
  });
});

describe('host operations outside the desktop host', () => {
  it('are skipped', async () => {
    expect(isDesktop()).toBe(false);
    expect(await getVersion()).toBeNull();
    expect(await checkForUpdate()).toEqual({ kind: 'unsupported' });
    await expect(relaunch()).resolves.toBeUndefined();
    await expect(invoke('plugin:app|version')).rejects.toThrow();
  });
});

describe('host operations inside the desktop host', () => {
  it('reads the version, or null when the host cannot tell', async () => {
    installFakeHost({ 'plugin:app|version': () => '0.1.0' });
    expect(await getVersion()).toBe('0.1.0');
    installFakeHost({});
    expect(await getVersion()).toBeNull();
  });

  it('passes the host’s message of a failed command on as an error', async () => {
    installFakeHost({});
    await expect(invoke('plugin:sql|load')).rejects.toThrow('未知のコマンドです: plugin:sql|load');
  });

  it.each([
    ['no newer release', () => null, { kind: 'latest' }],
    ['a failed check', () => Promise.reject('アップデートを確認できません: timeout'), { kind: 'offline' }],
    ['a release with notes', () => ({ version: '0.2.0', body: '修正\n改善' }), { kind: 'available', version: '0.2.0', notes: '修正\n改善' }],
    ['a release without notes', () => ({ version: '0.2.0' }), { kind: 'available', version: '0.2.0', notes: '' }],
  ])('turns %s into its check result', async (_, answer, expected) => {
    installFakeHost({ 'plugin:updater|check': answer });
    expect(await checkForUpdate()).toMatchObject(expected);
  });

  it('installs with the handle from the check and reports percentages', async () => {
    const handle = { version: '0.2.0', body: '', url: 'https://example.invalid/setup.exe', signature: 'sig' };
    const host = installFakeHost({
      'plugin:updater|check': () => handle,
      'plugin:updater|download_and_install': (args, onEvent) => {
        expect(args).toEqual({ handle });
        for (const event of [started(200), progress(100), progress(100), finished]) onEvent?.(event);
        return null;
      },
    });
    const update = await checkForUpdate();
    if (update.kind !== 'available') throw new Error(`unexpected ${update.kind}`);
    const reported: (number | null)[] = [];
    await update.install((p) => reported.push(p));
    expect(reported).toEqual([0, 50, 99, 100]);
    expect(callsOf(host, 'plugin:updater|download_and_install')).toBe(1);
  });

  it('relaunches through the host', async () => {
    const host = installFakeHost({ 'plugin:process|restart': () => null });
    await relaunch();
    expect(callsOf(host, 'plugin:process|restart')).toBe(1);
  });
});
