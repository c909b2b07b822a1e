import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_INPUT, useChartStore } from '../src/storage/chartStore';
import { initialPreferences, mergeStoredPreferences, usePreferencesStore } from '../src/storage/preferencesStore';
import { WorkspaceHeader } from '../src/views/workspace/WorkspaceHeader';

const prefs = () => usePreferencesStore.getState();
const button = (name: string) => screen.getByRole('button', { name });

beforeEach(() => {
  act(() => {
    usePreferencesStore.setState(initialPreferences());
    useChartStore.getState().setInput(DEFAULT_INPUT);
  });
});

describe('header controls', () => {
  it('shows the brand, title and tagline', () => {
    render(<WorkspaceHeader flash={() => undefined} />);
    expect(screen.getByText('VESPERA')).toBeTruthy();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('算命学 命式鑑定');
    expect(screen.getByText('生年月日を入力すると、陰占・陽占・大運・宇宙盤を即時に算出します。')).toBeTruthy();
  });

  it.each<[number, string, string, number]>([
    [1, '画面を拡大', '110%', 1.1],
    [1, '画面を縮小', '90%', 0.9],
    [1.6, '画面を拡大', '160%', 1.6],
    [0.8, '画面を縮小', '80%', 0.8],
    [1.3, 'ズームを100%に戻す', '100%', 1],
    [0.9, '画面を拡大', '100%', 1],
  ])('at zoom %s, "%s" shows %s', (start, name, shown, zoom) => {
    act(() => prefs().setAppZoom(start));
    render(<WorkspaceHeader flash={() => undefined} />);
    fireEvent.click(button(name));
    expect(button('ズームを100%に戻す').textContent).toBe(shown);
    expect(prefs().appZoom).toBe(zoom);
  });

  it('gives the zoom buttons their tooltips', () => {
    render(<WorkspaceHeader flash={() => undefined} />);
    expect(['画面を縮小', 'ズームを100%に戻す', '画面を拡大'].map((name) => button(name).title)).toEqual([
      '画面を縮小',
      'ズームを100%に戻す',
      '画面を拡大',
    ]);
  });

  it('switches the screen theme and names the theme it switches to', () => {
    render(<WorkspaceHeader flash={() => undefined} />);
    fireEvent.click(button('ライトモードに切り替え'));
    expect(prefs().appTheme).toBe('light');
    fireEvent.click(button('ダークモードに切り替え'));
    expect(prefs().appTheme).toBe('dark');
    expect(button('ライトモードに切り替え')).toBeTruthy();
  });

  it('marks the current report theme pressed and stores the one pressed', () => {
    render(<WorkspaceHeader flash={() => undefined} />);
    const pressed = () =>
      screen
        .getAllByRole('button')
        .filter((b) => b.getAttribute('aria-pressed') === 'true')
        .map((b) => b.getAttribute('aria-label'));
    expect(pressed()).toEqual(['ラグジュアリー・ゴールド']);
    fireEvent.click(button('ミスティック・パープル'));
    expect(prefs().pdfTheme).toBe('mystic-purple');
    expect(pressed()).toEqual(['ミスティック・パープル']);
    expect(button('ロマンティック・ピンク').style.backgroundColor).toBe('rgb(219, 39, 119)');
    // A theme id from elsewhere prints as the default theme, so that swatch counts as chosen.
    act(() => usePreferencesStore.setState(mergeStoredPreferences({ pdfTheme: 'sepia' })));
    expect(pressed()).toEqual(['ラグジュアリー・ゴールド']);
  });

  it('disables "PDF鑑定書を出力" while there is no chart', () => {
    render(<WorkspaceHeader flash={() => undefined} />);
    expect((button('PDF鑑定書を出力') as HTMLButtonElement).disabled).toBe(false);
    act(() => useChartStore.getState().setInput({ ...DEFAULT_INPUT, date: { year: 2023, month: 2, day: 30 } }));
    expect((button('PDF鑑定書を出力') as HTMLButtonElement).disabled).toBe(true);
  });

  it('starts printing from "PDF鑑定書を出力"', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const print = vi.spyOn(window, 'print').mockImplementation(() => undefined);
    try {
      render(<WorkspaceHeader flash={() => undefined} />);
      fireEvent.click(button('PDF鑑定書を出力'));
      expect(document.title).toBe('お客様様_算命学鑑定書');
      vi.advanceTimersByTime(300);
      expect(print).toHaveBeenCalledTimes(1);
      vi.advanceTimersByTime(1000);
    } finally {
      vi.useRealTimers();
      print.mockRestore();
    }
  });
});
