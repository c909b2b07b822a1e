import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HostEventHandler } from '../src/host/bridge';
import { TONE_STORAGE_KEY, useChartStore } from '../src/storage/chartStore';
import { initialPreferences, mergeStoredPreferences, usePreferencesStore } from '../src/storage/preferencesStore';
import { AgeBasisSelector } from '../src/views/settings/AgeBasisSelector';
import { SupportPanel } from '../src/views/settings/SupportPanel';
import { ToneSelector } from '../src/views/settings/ToneSelector';
import { UpdatePanel } from '../src/views/settings/UpdatePanel';
import { callsOf, installFakeHost } from './fakeHost';

const flush = () => act(() => vi.advanceTimersByTimeAsync(0));
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const OFFLINE_NOTE =
  'アプリは普段オフラインで動作します。アップデートの確認とダウンロードのときだけ インターネット接続が必要です（起動時にも自動で確認し、新版があるときのみお知らせします）。';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** A host whose check and download wait for the test. */
function updateHost() {
  let answerCheck: { resolve(value: unknown): void; reject(reason: unknown): void } = { resolve() {}, reject() {} };
  let settle: { resolve(): void; reject(reason: unknown): void } = { resolve() {}, reject() {} };
  let emit: HostEventHandler = () => undefined;
  const host = installFakeHost({
    'plugin:app|version': () => '0.1.0',
    'plugin:updater|check': () => new Promise((resolve, reject) => (answerCheck = { resolve, reject })),
    'plugin:updater|download_and_install': (_, onEvent) =>
      new Promise<null>((resolve, reject) => {
        emit = onEvent ?? emit;
        settle = { resolve: () => resolve(null), reject };
      }),
    'plugin:process|restart': () => null,
  });
  return {
    host,
    check: () => answerCheck,
    settle: () => settle,
    emit: (event: unknown) => act(() => emit(event)),
  };
}

describe('update panel', () => {
  it('outside the desktop host says only that updates are a desktop feature', () => {
    const { container } = render(<UpdatePanel />);
    expect(container.textContent).toBe('アップデート機能はデスクトップアプリ版でのみ利用できます。');
  });

  it('shows the version and walks from the check through the download to the restart', async () => {
    const { host, check, settle, emit } = updateHost();
    render(<UpdatePanel />);
    await flush();
    expect(screen.getByText(/^現在のバージョン:/).textContent).toBe('現在のバージョン: 0.1.0');
    expect(screen.getByText(OFFLINE_NOTE)).toBeTruthy();

    fireEvent.click(button('アップデートを確認'));
    expect(button('確認中…').disabled).toBe(true);
    check().resolve({ version: '0.2.0', body: '不具合を修正しました。\n表示を改善しました。' });
    await flush();
    expect(screen.getByText('新しいバージョン v0.2.0 があります')).toBeTruthy();
    expect(screen.getByText('不具合を修正しました。\n表示を改善しました。', { normalizer: (t) => t })).toBeTruthy();
    expect(button('アップデートを確認').disabled).toBe(false);

    fireEvent.click(button('ダウンロードして更新'));
    expect(screen.getByText('ダウンロード中…')).toBeTruthy();
    expect(button('アップデートを確認').disabled).toBe(true);
    await emit({ event: 'Started', data: { contentLength: 200 } });
    await emit({ event: 'Progress', data: { chunkLength: 50 } });
    expect(screen.getByText('ダウンロード中… 25%')).toBeTruthy();
    expect(screen.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('25');

    settle().resolve();
    await flush();
    expect(screen.getByText('更新の準備ができました。再起動すると新しいバージョンになります。')).toBeTruthy();
    fireEvent.click(button('今すぐ再起動'));
    await flush();
    expect(callsOf(host, 'plugin:process|restart')).toBe(1);
  });

  it.each<[string, (answer: { resolve(value: unknown): void; reject(reason: unknown): void }) => void, string]>([
    ['no newer release', (answer) => answer.resolve(null), '最新バージョンをご利用中です。'],
    [
      'a failed check',
      (answer) => answer.reject('接続できません'),
      'アップデートを確認できませんでした。インターネット接続をご確認ください （オフラインでもアプリは通常どおり使えます）。',
    ],
  ])('reports %s', async (_, answer, message) => {
    const { check } = updateHost();
    render(<UpdatePanel />);
    fireEvent.click(button('アップデートを確認'));
    answer(check());
    await flush();
    expect(screen.getByText(message)).toBeTruthy();
  });

  it.each([
    ['the host’s message', '署名を確認できませんでした', '署名を確認できませんでした'],
    ['a fixed message when the host gives none', '', 'ダウンロード中にエラーが発生しました'],
  ])('shows %s when the download fails', async (_, reason, message) => {
    const { check, settle } = updateHost();
    render(<UpdatePanel />);
    fireEvent.click(button('アップデートを確認'));
    check().resolve({ version: '0.2.0' });
    await flush();
    fireEvent.click(button('ダウンロードして更新'));
    settle().reject(reason);
    await flush();
    expect(screen.getByText(message)).toBeTruthy();
    expect(button('アップデートを確認').disabled).toBe(false);
  });

  it('shows a dash when the host cannot tell its version', async () => {
    installFakeHost({});
    render(<UpdatePanel />);
    await flush();
    expect(screen.getByText(/^現在のバージョン:/).textContent).toBe('現在のバージョン: —');
  });
});

describe('support panel', () => {
  function clipboard(fail = false) {
    const writeText = vi.fn((text: string) => (fail ? Promise.reject(new Error('denied')) : Promise.resolve(text)));
    vi.stubGlobal('navigator', { ...navigator, userAgent: 'TestAgent/1.0', clipboard: { writeText } });
    return writeText;
  }

  // Any address will do: the panel must show and copy whatever the host was built with.
  const ADDRESS = 'desk@example.test';

  it('copies the address the host was built with and confirms for two seconds', async () => {
    const writeText = clipboard();
    installFakeHost({}, { supportEmail: ADDRESS });
    render(<SupportPanel />);
    expect(screen.getByText(ADDRESS)).toBeTruthy();
    fireEvent.click(button('アドレスをコピー'));
    await flush();
    expect(writeText).toHaveBeenCalledWith(ADDRESS);
    expect(screen.getByRole('button', { name: 'コピーしました ✓' })).toBeTruthy();
    expect(button('診断情報をコピー')).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(1999));
    expect(screen.getByRole('button', { name: 'コピーしました ✓' })).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(button('アドレスをコピー')).toBeTruthy();
  });

  it('shows no address to copy when no host hands one over', () => {
    render(<SupportPanel />);
    expect(screen.getByText('—')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'アドレスをコピー' })).toBeNull();
  });

  it('copies diagnostics with the version, the user agent and the time, and no chart data', async () => {
    const writeText = clipboard();
    installFakeHost({ 'plugin:app|version': () => '0.1.0' });
    render(<SupportPanel />);
    await flush();
    expect(screen.getByText('バージョン: 0.1.0')).toBeTruthy();
    fireEvent.click(button('診断情報をコピー'));
    await flush();
    const lines = String(writeText.mock.calls[0]![0]).split('\n');
    expect(lines.slice(0, 3)).toEqual([
      '── VESPERA 診断情報（お問い合わせに添付してください）──',
      'アプリバージョン: 0.1.0',
      'OS: TestAgent/1.0',
    ]);
    expect(lines[3]).toMatch(/^日時: \d{4}\/\d{1,2}\/\d{1,2} \d{1,2}:\d{2}:\d{2}$/);
    expect(lines).toHaveLength(4);
  });

  it('reports an unknown version outside the host', async () => {
    const writeText = clipboard();
    render(<SupportPanel />);
    await flush();
    expect(screen.getByText('バージョン: —')).toBeTruthy();
    fireEvent.click(button('診断情報をコピー'));
    await flush();
    expect(String(writeText.mock.calls[0]![0]).split('\n')[1]).toBe('アプリバージョン: 不明');
  });

  it('leaves the button as it was when the copy fails', async () => {
    clipboard(true);
    installFakeHost({}, { supportEmail: ADDRESS });
    render(<SupportPanel />);
    fireEvent.click(button('アドレスをコピー'));
    await flush();
    expect(button('アドレスをコピー')).toBeTruthy();
    expect(screen.queryByText('コピーしました ✓')).toBeNull();
  });
});

describe('tone selector', () => {
  beforeEach(() => {
    act(() => useChartStore.getState().setTone('standard'));
  });

  it('offers the three tones with their descriptions and samples, and sets the one chosen', () => {
    render(<ToneSelector />);
    const radios = screen.getAllByRole('radio') as HTMLInputElement[];
    expect(screen.getByRole('radiogroup', { name: '鑑定文の文体' })).toBeTruthy();
    expect(radios.map((radio) => radio.closest('label')!.textContent)).toEqual([
      '標準（バランス）です・ます調で前向き、比喩をまじえたバランスの良い標準文体。「拠り所を外に求めるより、自分の腕一本で立つ覚悟を決めたときに最も輝きます。」',
      '断定調（プロ鑑定師）言い切り型のプロ鑑定師口調。鑑定の重みと説得力を重視。「覚悟を決めなさい——拠り所は外にはなく、自分の腕の中にあります。」',
      '寄り添い（カウンセリング）読み手の気持ちに寄り添う、カウンセリング寄りの柔らかい文体。「焦らなくて大丈夫、あなたは晩年に向かって強くなる星です。」',
    ]);
    expect(radios.map((radio) => radio.checked)).toEqual([true, false, false]);

    fireEvent.click(screen.getByRole('radio', { name: /断定調/ }));
    expect(useChartStore.getState().tone).toBe('assertive');
    expect(localStorage.getItem(TONE_STORAGE_KEY)).toBe('assertive');
    expect(radios.map((radio) => radio.checked)).toEqual([false, true, false]);
    expect(screen.getByText(/^文体は鑑定書の画面表示とPDFの両方に即時反映されます。/)).toBeTruthy();
  });
});

describe('age basis', () => {
  beforeEach(() => {
    act(() => usePreferencesStore.setState(initialPreferences()));
  });

  it('lists the three bases and stores the one chosen', () => {
    render(<AgeBasisSelector />);
    expect(screen.getByRole('radiogroup', { name: '年齢の表示基準' })).toBeTruthy();
    const radios = screen.getAllByRole('radio') as HTMLInputElement[];
    expect(radios.map((radio) => radio.closest('label')!.querySelector('.font-bold')!.textContent)).toEqual([
      '満年齢',
      '節入り基準',
      '数え年',
    ]);
    expect(radios.map((radio) => radio.checked)).toEqual([true, false, false]);
    fireEvent.click(screen.getByRole('radio', { name: /数え年/ }));
    expect(usePreferencesStore.getState().ageDisplayMode).toBe('kazoedoshi');
    expect(radios.map((radio) => radio.checked)).toEqual([false, false, true]);
    expect(
      screen.getByText(
        '年運・100年運表・PDF鑑定書の「年齢」列に反映されます。大運の旬や年運の干支など、 算命学の計算そのものは常に節入り基準で行われます。 ※満年齢以外を選択した場合、お客様が混乱しないよう事前の説明をお勧めします。',
      ),
    ).toBeTruthy();
  });

  it('shows an unknown stored basis as 満年齢', () => {
    act(() => usePreferencesStore.setState(mergeStoredPreferences({ ageDisplayMode: 'western' })));
    render(<AgeBasisSelector />);
    expect((screen.getAllByRole('radio') as HTMLInputElement[]).map((radio) => radio.checked)).toEqual([true, false, false]);
  });
});
