import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTexts } from '../../src/engine';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import { usePreferencesStore } from '../../src/storage/preferencesStore';
import { useWorkspaceStore } from '../../src/storage/workspaceStore';
import Workspace from '../../src/views/workspace/Workspace';
import { installFakeHost } from '../fakeHost';
import aishoTexts from '../fixtures/texts.aisho.json?raw';

const workspace = () => useWorkspaceStore.getState();
const partnerForm = () => screen.getByText('お相手の情報').closest('section') as HTMLElement;
const partnerField = (label: string) => within(partnerForm()).getByLabelText(label) as HTMLInputElement;
const panel = (name: string) => document.querySelector(`[data-panel="${name}"]`) as HTMLElement;
const layoutButton = (label: string) => within(screen.getByRole('radiogroup', { name: '相性鑑定書のレイアウト' })).getByRole('radio', { name: new RegExp(label) });
const typeInto = (el: HTMLInputElement, text: string) => fireEvent.change(el, { target: { value: text } });

const TITLE_PANEL: Record<string, string> = { 関係性タイプ: 'overlap', 精神の波長: 'nikkan' };

async function rewrite(title: string, text: string) {
  fireEvent.click(within(panel(TITLE_PANEL[title])).getByRole('button', { name: '✏️ 編集' }));
  fireEvent.change(screen.getByLabelText(`${title}の本文`), { target: { value: text } });
  fireEvent.click(screen.getByRole('button', { name: '保存' }));
  await act(() => Promise.resolve());
}

beforeAll(() => {
  expect(installTexts(aishoTexts)).toBeNull();
});

beforeEach(() => {
  installFakeHost({ 'plugin:window|set_title': () => null });
  act(() => {
    useChartStore.getState().setInput(DEFAULT_INPUT);
    usePreferencesStore.getState().setAishoLayoutId('normal');
    workspace().setAishoPrintPayload(null);
    workspace().clearAishoResume();
    workspace().setTab('aisho');
  });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('compatibility screen', () => {
  it('compares the default chart with the default partner', () => {
    render(<Workspace />);
    const overlap = panel('overlap');
    expect(overlap.textContent).toContain('26.3%');
    expect(within(overlap).getByText('調和型')).toBeTruthy();
    expect([...overlap.querySelectorAll('dd')].map((d) => d.textContent)).toEqual(['0.985', '0.179', '0.681']);
    expect(screen.getByRole('img', { name: '相性宇宙盤: 本人とお相手の行動領域の重なり 26%' })).toBeTruthy();
    const nikkan = panel('nikkan');
    expect(within(nikkan).getByText('干合')).toBeTruthy();
    expect(within(nikkan).getByText('辛（金）× 丙（火）／一つに溶け合う組み合わせ')).toBeTruthy();
    expect(screen.getByText(/本人（日柱 辛亥）/)).toBeTruthy();
    expect(screen.getByText(/お相手（日柱 丙申）/)).toBeTruthy();
  });

  it('shows one card per relation kind in order of first appearance, chip coloured by its first match', () => {
    render(<Workspace />);
    const cards = [...panel('ihouho').querySelectorAll<HTMLElement>('[data-relation]')].map((card) => {
      const chips = [...card.querySelectorAll('span')].filter((s) => s.parentElement === card.firstElementChild);
      return [chips[0].textContent, /emerald/.test(chips[0].className) ? 'emerald' : /rose/.test(chips[0].className) ? 'rose' : '?', chips.slice(1).map((c) => c.textContent)];
    });
    expect(cards).toEqual([
      ['⚠ 害', 'rose', ['日支-日支', '日支-年支']],
      ['✦ 半会', 'emerald', ['日支-月支']],
      ['⚠ 破', 'rose', ['年支-月支', '月支-月支']],
    ]);
  });

  it.each([
    ['ノーマル', '調和型の標準文（試験用）。', '干合の標準文（試験用）。', '害の標準文（試験用）。'],
    ['恋愛', '調和型の恋愛文（試験用）。', '干合の恋愛文（試験用）。', '害の恋愛文（試験用）。'],
    ['友情', '調和型の友情文（試験用）。', '干合の友情文（試験用）。', '害の友情文（試験用）。'],
  ])('reads every text in the %s mode', (label, uchuban, nikkan, gai) => {
    render(<Workspace />);
    fireEvent.click(layoutButton(label));
    expect(layoutButton(label).getAttribute('aria-checked')).toBe('true');
    expect(panel('overlap').textContent).toContain(uchuban);
    expect(panel('nikkan').textContent).toContain(nikkan);
    expect(panel('ihouho').querySelector('[data-relation="害"]')!.textContent).toContain(gai);
    // A kind without a mode text keeps the catalogue text.
    expect(panel('ihouho').querySelector('[data-relation="半会"]')!.textContent).toContain('半会の標準文（試験用）。');
  });

  it('keeps a rewritten text to its mode', async () => {
    render(<Workspace />);
    await rewrite('関係性タイプ', '書き換えた関係性の文。');
    expect(panel('overlap').textContent).toContain('書き換えた関係性の文。');
    fireEvent.click(layoutButton('恋愛'));
    expect(panel('overlap').textContent).not.toContain('書き換えた関係性の文。');
    expect(panel('overlap').textContent).toContain('調和型の恋愛文（試験用）。');
    fireEvent.click(layoutButton('ノーマル'));
    expect(panel('overlap').textContent).toContain('書き換えた関係性の文。');
    fireEvent.click(within(panel('overlap')).getByRole('button', { name: '↺ デフォルトに戻す' }));
    await act(() => Promise.resolve());
    expect(panel('overlap').textContent).toContain('調和型の標準文（試験用）。');
  });

  it('shows the date error and hides the comparison and the layouts for 31 April', () => {
    render(<Workspace />);
    typeInto(partnerField('月'), '4');
    typeInto(partnerField('日'), '31');
    expect(within(partnerForm()).getByRole('alert').textContent).toBe('1992年4月は30日までです');
    expect(screen.queryByRole('radiogroup', { name: '相性鑑定書のレイアウト' })).toBeNull();
    expect(panel('overlap')).toBeNull();
  });

  it('takes over a client from the register even when another partner is shown, and drops the rewrites', async () => {
    render(<Workspace />);
    typeInto(partnerField('お名前（任意）'), '手入力の相手');
    await rewrite('精神の波長', '前の相手についての文。');
    act(() =>
      workspace().sendPartnerToAisho({ date: { year: 1985, month: 1, day: 20 }, time: null, gender: 'female', name: '名簿 花子' }),
    );
    expect(partnerField('お名前（任意）').value).toBe('名簿 花子');
    expect(partnerField('年（1897–2068）').value).toBe('1985');
    expect(workspace().pendingPartner).toBeNull();
    expect(panel('nikkan').textContent).not.toContain('前の相手についての文。');
  });

  it('drops the rewrites when another client is put on the chart', async () => {
    render(<Workspace />);
    await rewrite('精神の波長', '前の組についての文。');
    act(() => useChartStore.getState().setInput(DEFAULT_INPUT, 'client-2'));
    expect(panel('nikkan').textContent).not.toContain('前の組についての文。');
  });

  it('starts from the default partner when the tab is entered anew', () => {
    render(<Workspace />);
    typeInto(partnerField('お名前（任意）'), '一時的な相手');
    fireEvent.click(screen.getByRole('tab', { name: '命式' }));
    fireEvent.click(screen.getByRole('tab', { name: '相性診断' }));
    expect(partnerField('お名前（任意）').value).toBe('');
    expect(partnerField('年（1897–2068）').value).toBe('1992');
  });

  it('comes back from printing with the printed partner and texts, even after a cancelled dialog', async () => {
    vi.useFakeTimers();
    const print = vi.spyOn(window, 'print').mockImplementation(() => undefined); // the reader cancels
    render(<Workspace />);
    typeInto(partnerField('お名前（任意）'), '印刷した相手');
    await rewrite('精神の波長', '印刷前に書いた文。');
    fireEvent.click(screen.getByRole('button', { name: '✦ 相性鑑定書をPDF出力' }));
    expect(document.title).toBe('本人様_印刷した相手様_算命学 相性診断鑑定書');
    act(() => vi.advanceTimersByTime(300));
    expect(print).toHaveBeenCalledTimes(1);
    expect(document.querySelector('.aisho-print-root')!.textContent).toContain('印刷前に書いた文。');

    fireEvent.click(screen.getByRole('button', { name: '← 鑑定画面に戻る' }));
    await act(() => Promise.resolve());
    expect(partnerField('お名前（任意）').value).toBe('印刷した相手');
    expect(panel('nikkan').textContent).toContain('印刷前に書いた文。');

    fireEvent.click(screen.getByRole('tab', { name: '命式' }));
    fireEvent.click(screen.getByRole('tab', { name: '相性診断' }));
    expect(partnerField('お名前（任意）').value).toBe('');
    expect(panel('nikkan').textContent).not.toContain('印刷前に書いた文。');
  });

  it('lists the enabled common sections of compatibility under the screen', () => {
    act(() => {
      const prefs = usePreferencesStore.getState();
      prefs.addCustomSection('aisho', '相性のひとこと', 'ふたりへの言葉。');
      const hidden = prefs.addCustomSection('aisho', '非表示の節', '出ない。');
      prefs.toggleCustomSection(hidden, false);
      prefs.addCustomSection('kantei', '鑑定文の節', '別の対象。');
    });
    render(<Workspace />);
    expect(screen.getByRole('region', { name: '相性のひとこと' }).textContent).toContain('ふたりへの言葉。');
    // The hidden printed report holds the 鑑定文 sections; the screen itself is the tab's panel.
    const tab = within(screen.getByRole('tabpanel'));
    expect(tab.queryByText('非表示の節')).toBeNull();
    expect(tab.queryByText('鑑定文の節')).toBeNull();
  });
});
