import { act, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { App, preloadWorkspace } from '../src/app/App';
import { AppThemeApplier } from '../src/app/AppThemeApplier';
import { PwaRegister } from '../src/app/PwaRegister';
import { usePreferencesStore } from '../src/storage/preferencesStore';
import { installFakeHost } from './fakeHost';
import { SMALL_TEXTS, STANDARD_CENTER_TEXT } from './fixtures';

// Stem over branch in each column of the 陰占 table.
const pillars = () =>
  (['year', 'month', 'day'] as const).map((pillar) =>
    [...document.querySelectorAll(`[data-kanshi="${pillar}"]`)].map((node) => node.textContent).join(''),
  );

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('page frame', () => {
  it('opens the gate, then loads the workspace whose first chart already reads the installed texts', async () => {
    installFakeHost({ load_text_vault: () => SMALL_TEXTS, 'plugin:app|version': () => '0.1.0' });
    render(<App />);
    expect(await screen.findByText('1990年・庚午年生まれ', {}, { timeout: 10_000 })).toBeTruthy();
    expect(pillars()).toEqual(['庚午', '壬午', '辛亥']);
    expect(screen.getByText('芒種（9日目）')).toBeTruthy();
    // Set by an effect just after the chart is drawn; the host waits for it the same way.
    await waitFor(() => expect(document.documentElement.dataset.vesperaReady).toBe('true'));

    // Loaded by the workspace only now, after the gate: its first chart carries the texts.
    const { useChartStore } = await import('../src/storage/chartStore');
    const honshitsu = useChartStore.getState().bundle!.meishiki.interpretation.sections.find((s) => s.id === 'honshitsu');
    expect(honshitsu!.paragraphs[0]).toContain(STANDARD_CENTER_TEXT);

    act(() => useChartStore.getState().setInput({ ...useChartStore.getState().input, date: { year: 1990, month: 13, day: 1 } }));
    // The input section's own alert; the register beside it may report its storage as well.
    expect(within(screen.getByRole('region', { name: '鑑定情報の入力' })).getByRole('alert').textContent).toBe('月は1〜12で入力してください');
    expect(pillars()).toEqual(['', '', '']);
    expect(screen.getByText('入力内容を確認してください。')).toBeTruthy();
  });

  it('follows the screen theme and zoom preferences on the root element', () => {
    render(<AppThemeApplier />);
    const root = document.documentElement;
    expect(root.classList.contains('dark')).toBe(true);
    expect(root.style.getPropertyValue('--app-zoom')).toBe('1');
    act(() => {
      usePreferencesStore.getState().setAppTheme('light');
      usePreferencesStore.getState().setAppZoom(1.25);
    });
    expect(root.classList.contains('dark')).toBe(false);
    expect(root.style.getPropertyValue('--app-zoom')).toBe('1.3');
    act(() => usePreferencesStore.getState().setAppTheme('dark'));
    expect(root.classList.contains('dark')).toBe(true);
  });

  it('registers the offline worker and only logs a failure', async () => {
    const register = vi.fn(() => Promise.reject(new Error('unsupported scheme')));
    vi.stubGlobal('navigator', { ...navigator, serviceWorker: { register } });
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<PwaRegister />);
    await act(() => Promise.resolve());
    expect(register).toHaveBeenCalledWith('/sw.js', { scope: '/' });
    expect(error).toHaveBeenCalledWith('[PWA] Service Worker の登録に失敗しました:', expect.any(Error));
  });

  it('registers no worker inside the desktop host, whose scheme cannot carry one', async () => {
    installFakeHost({});
    const register = vi.fn(() => Promise.resolve());
    vi.stubGlobal('navigator', { ...navigator, serviceWorker: { register } });
    render(<PwaRegister />);
    await act(() => Promise.resolve());
    expect(register).not.toHaveBeenCalled();
  });

  // Runs after the first case, which installed the texts: the page's first script does the same.
  it('shows a preloaded workspace in its first render, with no loading screen between', async () => {
    installFakeHost({ 'plugin:app|version': () => '0.1.0' });
    await preloadWorkspace();
    render(<App />);
    expect(screen.queryByText('星を読み込んでいます…')).toBeNull();
    expect(screen.getByRole('region', { name: '鑑定情報の入力' })).toBeTruthy();
  });
});
