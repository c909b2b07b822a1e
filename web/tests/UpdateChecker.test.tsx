import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { vi } from 'vitest';
import { UpdateChecker } from '../src/app/UpdateChecker';
import type { HostEventHandler } from '../src/host/bridge';
import { callsOf, installFakeHost } from './fakeHost';

const RELEASE = { version: '0.2.0', body: '不具合を修正しました。\n表示を改善しました。' };

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const flush = () => act(() => Promise.resolve());

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  vi.useRealTimers();
});

/** A host whose download waits until the test sends its events and settles it. */
function hostWithRelease(release: unknown = RELEASE) {
  let emit: HostEventHandler = () => undefined;
  let settle: { resolve(): void; reject(reason: string): void } = { resolve() {}, reject() {} };
  const host = installFakeHost({
    'plugin:updater|check': () => release,
    'plugin:updater|download_and_install': (_, onEvent) =>
      new Promise<null>((resolve, reject) => {
        emit = onEvent ?? emit;
        settle = { resolve: () => resolve(null), reject };
      }),
    'plugin:process|restart': () => null,
  });
  return { host, emit: (event: unknown) => act(() => emit(event)), settle: () => settle };
}

describe('UpdateChecker', () => {
  it('checks once, five seconds after start', async () => {
    const { host } = hostWithRelease();
    render(<UpdateChecker />);
    await advance(4999);
    expect(callsOf(host, 'plugin:updater|check')).toBe(0);
    await advance(1);
    expect(callsOf(host, 'plugin:updater|check')).toBe(1);
    await advance(60_000);
    expect(callsOf(host, 'plugin:updater|check')).toBe(1);
  });

  it('does not check when unmounted before the five seconds pass', async () => {
    const { host } = hostWithRelease();
    const { unmount } = render(<UpdateChecker />);
    await advance(3000);
    unmount();
    await advance(5000);
    expect(callsOf(host, 'plugin:updater|check')).toBe(0);
  });

  it.each([
    ['no newer release', () => null],
    ['a failed check', () => Promise.reject('network down')],
  ])('shows nothing for %s', async (_, answer) => {
    installFakeHost({ 'plugin:updater|check': answer });
    const { container } = render(<UpdateChecker />);
    await advance(5000);
    expect(container.innerHTML).toBe('');
  });

  it('walks from the offer through the download to the restart', async () => {
    const { host, emit, settle } = hostWithRelease();
    render(<UpdateChecker />);
    await advance(5000);
    expect(screen.getByText('新しいバージョン v0.2.0 があります')).toBeTruthy();
    expect(screen.getByText(RELEASE.body, { normalizer: (text) => text })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '今すぐ更新' }));
    await emit({ event: 'Started', data: { contentLength: 400 } });
    expect(screen.getByText('アップデートをダウンロード中… 0%')).toBeTruthy();
    await emit({ event: 'Progress', data: { chunkLength: 300 } });
    expect(screen.getByText('アップデートをダウンロード中… 75%')).toBeTruthy();
    expect(screen.getByRole('progressbar').firstElementChild!.getAttribute('style')).toContain('width: 75%');
    await emit({ event: 'Progress', data: { chunkLength: 100 } });
    expect(screen.getByText('アップデートをダウンロード中… 99%')).toBeTruthy();
    await emit({ event: 'Finished', data: {} });
    expect(screen.getByText('アップデートをダウンロード中… 100%')).toBeTruthy();

    settle().resolve();
    await flush();
    expect(screen.getByText('更新の準備ができました')).toBeTruthy();
    expect(screen.getByText('再起動すると新しいバージョンになります。作業中の場合は後で再起動しても構いません。')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '今すぐ再起動' }));
    await flush();
    expect(callsOf(host, 'plugin:process|restart')).toBe(1);
  });

  it('shows an indeterminate bar without a percentage while the size is unknown', async () => {
    const { emit } = hostWithRelease();
    render(<UpdateChecker />);
    await advance(5000);
    fireEvent.click(screen.getByRole('button', { name: '今すぐ更新' }));
    await emit({ event: 'Started', data: {} });
    await emit({ event: 'Progress', data: { chunkLength: 1_000_000 } });
    expect(screen.getByText('アップデートをダウンロード中…')).toBeTruthy();
    expect(screen.getByRole('progressbar').firstElementChild!.getAttribute('style')).toContain('width: 30%');
  });

  it('hides itself when the install fails', async () => {
    const { settle } = hostWithRelease();
    const { container } = render(<UpdateChecker />);
    await advance(5000);
    fireEvent.click(screen.getByRole('button', { name: '今すぐ更新' }));
    settle().reject('署名を確認できませんでした');
    await flush();
    expect(container.innerHTML).toBe('');
  });

  it('goes away on "あとで" and leaves out empty notes', async () => {
    hostWithRelease({ version: '0.3.0' });
    const { container } = render(<UpdateChecker />);
    await advance(5000);
    const card = container.querySelector('aside')!;
    expect(card.querySelectorAll('p')).toHaveLength(1);
    expect(card.className).toContain('print:hidden');
    fireEvent.click(screen.getByRole('button', { name: 'あとで' }));
    expect(container.innerHTML).toBe('');
  });

  it('never checks outside the desktop host', async () => {
    const { container } = render(<UpdateChecker />);
    await advance(10_000);
    expect(container.innerHTML).toBe('');
  });
});
