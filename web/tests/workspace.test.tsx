import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { compareCharts, type Meishiki } from '../src/engine';
import { DEFAULT_INPUT, useChartStore } from '../src/storage/chartStore';
import { useWorkspaceStore, type AishoPrintPayload } from '../src/storage/workspaceStore';
import Workspace from '../src/views/workspace/Workspace';
import { installFakeHost } from './fakeHost';

const chart = () => useChartStore.getState();
const workspace = () => useWorkspaceStore.getState();
const tabs = () => within(screen.getByRole('tablist', { name: '鑑定結果の切り替え' })).getAllByRole('tab');
const selected = () => tabs().filter((tab) => tab.getAttribute('aria-selected') === 'true').map((tab) => tab.textContent);
// The workspace's own panel; a tab may hold a tab list of its own (the 運勢 switcher).
const panelHeadings = () => within(screen.getAllByRole('tabpanel')[0]).queryAllByRole('heading', { level: 2 }).map((h) => h.textContent);
const quickRegister = () => screen.queryByRole('region', { name: '顧客名簿（登録リスト）' });
const PLACEHOLDER = '入力内容を確認してください。';

beforeEach(() => {
  act(() => {
    chart().setInput(DEFAULT_INPUT);
    workspace().setTab('meishiki');
    workspace().setAishoPrintPayload(null);
  });
});

describe('workspace screen', () => {
  it('marks the page ready once the first chart is on screen', () => {
    render(<Workspace />);
    expect(document.documentElement.dataset.vesperaReady).toBe('true');
    expect(screen.getByText('高尾学派（標準）・節入り分単位判定 ／ 暦データ 1897–2068')).toBeTruthy();
    expect(screen.getByRole('region', { name: '鑑定情報の入力' })).toBeTruthy();
  });

  it('offers the ten tabs in order and switches between them', () => {
    render(<Workspace />);
    expect(tabs().map((tab) => tab.textContent)).toEqual(['命式', '運勢', '宇宙盤', '図解', 'グラフ', '相性診断', '暦', '家系', '名簿', '設定']);
    expect(selected()).toEqual(['命式']);
    fireEvent.click(screen.getByRole('tab', { name: '図解' }));
    expect(workspace().activeTab).toBe('zukai');
    expect(selected()).toEqual(['図解']);
    expect(panelHeadings()).toEqual(['図解（相剋比和図・立体陰占図）']);
    expect(screen.getByRole('tabpanel').getAttribute('aria-labelledby')).toBe(screen.getByRole('tab', { name: '図解' }).id);
  });

  it.each([
    ['ArrowRight', '運勢'],
    ['ArrowLeft', '設定'],
    ['End', '設定'],
    ['Home', '命式'],
  ])('moves along the tab bar with %s', (key, tab) => {
    render(<Workspace />);
    fireEvent.keyDown(screen.getByRole('tab', { name: '命式' }), { key });
    expect(selected()).toEqual([tab]);
    expect(document.activeElement).toBe(screen.getByRole('tab', { name: tab }));
  });

  it.each<[string, string[]]>([
    ['運勢', ['運勢（大運・年運・月運・日運）']],
    ['宇宙盤', ['宇宙盤']],
    ['グラフ', ['数理法エネルギー（五行の点数化）']],
    ['相性診断', ['宇宙盤 相性診断（2人の行動領域の重なり）']],
    ['暦', ['暦カレンダー（月運・日運）']],
    ['家系', ['家系（六親法・十二親干法）']],
    ['名簿', ['顧客名簿（一覧表）']],
    [
      '設定',
      [
        'バックアップと復元',
        'アプリのアップデート',
        'サポート・お問い合わせ',
        '鑑定文の文体',
        '年齢の表示基準',
        '表示名（用語）のカスタマイズ',
        'カスタム鑑定結果の追加（オリジナルセクション）',
        'PDF鑑定書に印刷する項目',
        '総合診断の表示設定（全8モジュール）',
        '鑑定文の用語辞書（星・格局など全127項目）',
      ],
    ],
  ])('heads the %s tab with %j', (tab, headings) => {
    render(<Workspace />);
    fireEvent.click(screen.getByRole('tab', { name: tab }));
    expect(panelHeadings()).toEqual(headings);
  });

  it('shows the quick register on every tab but 名簿', () => {
    render(<Workspace />);
    const hiddenOn = tabs()
      .map((tab) => {
        fireEvent.click(tab);
        return [tab.textContent, quickRegister() !== null] as const;
      })
      .filter(([, shown]) => !shown)
      .map(([name]) => name);
    expect(hiddenOn).toEqual(['名簿']);
  });

  it('without a chart shows the error and the placeholder on every chart tab', () => {
    render(<Workspace />);
    act(() => chart().setInput({ ...DEFAULT_INPUT, date: { year: 2023, month: 2, day: 29 } }));
    expect(screen.getByRole('alert').textContent).toBe('2023年2月は28日までです');
    const withPlaceholder = tabs()
      .filter((tab) => {
        fireEvent.click(tab);
        return within(screen.getByRole('tabpanel')).queryByText(PLACEHOLDER) !== null;
      })
      .map((tab) => tab.textContent);
    expect(withPlaceholder).toEqual(['命式', '運勢', '宇宙盤', '図解', 'グラフ', '相性診断', '暦', '家系']);
    fireEvent.click(screen.getByRole('tab', { name: '命式' }));
    expect(panelHeadings()).toEqual([]);
  });
});

describe('compatibility print mode', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  const payload = (): AishoPrintPayload => {
    const meishiki = chart().bundle!.meishiki as Meishiki;
    return {
      selfMeishiki: meishiki,
      partnerMeishiki: meishiki,
      total: compareCharts(meishiki.insen.pillars, meishiki.insen.pillars, {}),
      customTexts: {},
      layoutId: 'normal',
      originalDocTitle: 'VESPERA',
    };
  };

  it('replaces the workspace with the report page until "← 鑑定画面に戻る"', async () => {
    const host = installFakeHost({ 'plugin:window|set_title': () => null });
    render(<Workspace />);
    act(() => workspace().setAishoPrintPayload(payload()));
    document.title = 'お客様様_相性鑑定書';
    expect(screen.queryByRole('tablist')).toBeNull();
    expect(screen.getByText(/^印刷ダイアログで/).textContent).toBe(
      '印刷ダイアログで「PDFとして保存」まで完了してから戻ってください（下に表示されているのが出力される内容です）。もう一度出力するには ⌘P でも印刷できます。',
    );

    fireEvent.click(screen.getByRole('button', { name: '← 鑑定画面に戻る' }));
    await act(() => Promise.resolve());
    expect(document.title).toBe('VESPERA');
    expect(host).toHaveBeenCalledWith('plugin:window|set_title', { title: 'VESPERA' }, undefined);
    expect(workspace().aishoPrintPayload).toBeNull();
    expect(screen.getByRole('tablist')).toBeTruthy();
  });

  it('goes back even when the host cannot set the window title', async () => {
    installFakeHost({});
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<Workspace />);
    act(() => workspace().setAishoPrintPayload({ ...payload(), originalDocTitle: '元のタイトル' }));
    fireEvent.click(screen.getByRole('button', { name: '← 鑑定画面に戻る' }));
    await act(() => Promise.resolve());
    expect(document.title).toBe('元のタイトル');
    expect(screen.getByRole('tablist')).toBeTruthy();
    expect(error).toHaveBeenCalledTimes(1);
  });
});
