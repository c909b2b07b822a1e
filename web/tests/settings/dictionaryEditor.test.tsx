import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTexts } from '../../src/engine';
import { resetBackendChoice } from '../../src/storage/backend';
import { useChartStore } from '../../src/storage/chartStore';
import { useDictionaryStore } from '../../src/storage/dictionaryStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { DictionaryEditor } from '../../src/views/settings/DictionaryEditor';

// Two centre-star texts, one compatibility text of three paragraphs, and one of a category the
// editor does not offer.
const TEXTS = JSON.stringify({
  interpretation: {
    CENTER_STAR_TEXTS: { 龍高星: '龍高星の標準文。', 貫索星: '貫索星の標準文。' },
    NIKKAN_RELATION_TEXTS: { kangou: ['関係の本質。', '場面ごとの現れ方。', '処方箋。'] },
    TENCHUSATSU_GROUP_TEXTS: { 戌亥: ['一', '二', '三'] },
    TONE_OVERLAYS: { assertive: {}, gentle: { 'center:龍高星': ['龍高星のやさしい文。'] } },
  },
  fortune: {},
  aisho: {},
});

beforeAll(() => {
  expect(installTexts(TEXTS)).toBeNull();
});
beforeEach(() => {
  resetBackendChoice();
  globalThis.indexedDB = new IDBFactory();
  useDictionaryStore.setState({ overrides: {}, status: 'idle', error: null, storedIn: null });
  useChartStore.getState().setTextOverrides({});
});
afterEach(() => vi.restoreAllMocks());

const row = (label: string) => screen.getByText(label).closest('li') as HTMLElement;
const summaries = () => [...document.querySelectorAll('summary')].map((s) => s.textContent);

async function ready() {
  await waitFor(() => expect(useDictionaryStore.getState().status).toBe('ready'));
}

describe('the dictionary editor', () => {
  it('lists the six offered categories with their counts and the standard texts dimmed', async () => {
    render(<DictionaryEditor />);
    await ready();
    expect(summaries()).toEqual([
      '中心星の解説（本質・性格）2項目',
      '十二大従星の解説（精神的傾向）0項目',
      '五行の解説（才能・適職）0項目',
      '格法・局法の才能解説0項目',
      '相性: 日干関係（3段落）1項目',
      '相性: 地支位相法（3段落）0項目',
    ]);
    expect(screen.queryByText('天中殺「戌亥」')).toBeNull();
    expect(screen.getByText('龍高星の標準文。').parentElement!.className).toMatch(/text-slate-400/);
  });

  it('keeps every entry closed to editing until the dictionary has loaded', async () => {
    vi.spyOn(fallbackBackend, 'getAllTexts').mockRejectedValueOnce(new Error('辞書の読み込みに失敗しました'));
    render(<DictionaryEditor />);
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', '辞書の読み込みに失敗しました');
    const edits = screen.getAllByRole('button', { name: '✎ 書き換える' }) as HTMLButtonElement[];
    expect(edits.length).toBe(3);
    expect(edits.every((b) => b.disabled)).toBe(true);
  });

  it('labels three paragraphs by their role, a single one as 解説文', async () => {
    render(<DictionaryEditor />);
    await ready();
    fireEvent.click(within(row('日干関係「干合」')).getByRole('button', { name: '✎ 書き換える' }));
    expect(screen.getByLabelText('第1段落（関係性・本質）')).toHaveProperty('value', '関係の本質。');
    expect(screen.getByLabelText('第2段落（シーン別の現れ方）')).toHaveProperty('value', '場面ごとの現れ方。');
    expect(screen.getByLabelText('第3段落（処方箋）')).toHaveProperty('maxLength', 2000);
    // Only one entry is open at a time.
    fireEvent.click(within(row('中心星「龍高星」')).getByRole('button', { name: '✎ 書き換える' }));
    expect(screen.queryByLabelText('第1段落（関係性・本質）')).toBeNull();
    expect(screen.getByLabelText('解説文')).toHaveProperty('value', '龍高星の標準文。');
  });

  it('saving an opened text unchanged writes nothing, so the text still follows the tone', async () => {
    const put = vi.spyOn(fallbackBackend, 'putText');
    render(<DictionaryEditor />);
    await ready();
    fireEvent.click(within(row('中心星「龍高星」')).getByRole('button', { name: '✎ 書き換える' }));
    fireEvent.click(screen.getByRole('button', { name: '保存して反映' }));
    await waitFor(() => expect(screen.queryByLabelText('解説文')).toBeNull());
    expect(put).not.toHaveBeenCalled();
    expect(within(row('中心星「龍高星」')).queryByText('カスタム')).toBeNull();
    expect(useChartStore.getState().textOverrides).toEqual({});
  });

  it('a rewritten text is stored, marked, counted and reaches the chart; 標準に戻す takes two presses', async () => {
    render(<DictionaryEditor />);
    await ready();
    fireEvent.click(within(row('中心星「龍高星」')).getByRole('button', { name: '✎ 書き換える' }));
    fireEvent.change(screen.getByLabelText('解説文'), { target: { value: '私の流派の言葉。' } });
    fireEvent.click(screen.getByRole('button', { name: '保存して反映' }));
    await waitFor(() => expect(within(row('中心星「龍高星」')).getByText('カスタム')).toBeTruthy());
    expect(await fallbackBackend.getAllTexts()).toEqual({ 'center:龍高星': ['私の流派の言葉。'] });
    expect(useChartStore.getState().textOverrides).toEqual({ 'center:龍高星': ['私の流派の言葉。'] });
    expect(summaries()[0]).toBe('中心星の解説（本質・性格）2項目カスタム 1件');
    expect(screen.getByText('私の流派の言葉。').parentElement!.className).not.toMatch(/text-slate-400/);

    const reset = within(row('中心星「龍高星」')).getByRole('button', { name: '標準に戻す' });
    fireEvent.click(reset);
    expect(reset.textContent).toBe('本当に戻す？（もう一度押す）');
    fireEvent.click(reset);
    await waitFor(() => expect(within(row('中心星「龍高星」')).queryByText('カスタム')).toBeNull());
    expect(await fallbackBackend.getAllTexts()).toEqual({});
  });

  it('keeps the editor open with the draft when the save fails', async () => {
    vi.spyOn(fallbackBackend, 'putText').mockRejectedValueOnce(new Error('辞書の保存に失敗しました'));
    render(<DictionaryEditor />);
    await ready();
    fireEvent.click(within(row('中心星「貫索星」')).getByRole('button', { name: '✎ 書き換える' }));
    fireEvent.change(screen.getByLabelText('解説文'), { target: { value: '下書き' } });
    fireEvent.click(screen.getByRole('button', { name: '保存して反映' }));
    expect((await screen.findByRole('alert')).textContent).toBe('辞書の保存に失敗しました');
    expect(screen.getByLabelText('解説文')).toHaveProperty('value', '下書き');
  });

  it.each([
    ['sqlite', 'このパソコンのアプリ専用データベース（SQLite）に永続保存されます。'],
    ['indexeddb', 'ブラウザ内（IndexedDB）に永続保存されます。'],
  ] as const)('says truthfully where the entries are kept (%s)', async (storedIn, words) => {
    render(<DictionaryEditor />);
    await ready();
    act(() => useDictionaryStore.setState({ storedIn }));
    expect(screen.getByText(/各項目の解説文をあなた専用の言葉に書き換えられます。/).textContent).toBe(
      `各項目の解説文をあなた専用の言葉に書き換えられます。保存した瞬間に画面とPDF鑑定書へ反映され、 ${words}カスタム済みの項目にはカスタムバッジが付きます。`,
    );
  });
});
