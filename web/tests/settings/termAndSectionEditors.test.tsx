import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { CustomSectionEditor } from '../../src/views/settings/CustomSectionEditor';
import { TermEditor } from '../../src/views/settings/TermEditor';

beforeEach(() => {
  usePreferencesStore.setState(initialPreferences());
});

const prefs = () => usePreferencesStore.getState();
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

describe('the term editor', () => {
  const rename = (label: string, text: string) => {
    const input = screen.getByLabelText(label, { exact: false }) as HTMLInputElement;
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: text } });
    fireEvent.blur(input);
    return input;
  };

  it('shows the three groups in order, each term with its hint and the standard as placeholder', () => {
    render(<TermEditor />);
    expect([...document.querySelectorAll('legend')].map((l) => l.textContent)).toEqual(['基本用語', '十大主星の星名', '十二大従星の星名']);
    const nikkan = screen.getByLabelText(/^日干/) as HTMLInputElement;
    expect(nikkan.placeholder).toBe('標準: 日干');
    expect(screen.getByText('命式の中心の干（例: 日主）')).toBeTruthy();
    expect(screen.getByText('例: 胎')).toBeTruthy();
    expect(screen.getAllByRole('textbox')).toHaveLength(17 + 10 + 12);
  });

  it.each([
    ['a new name, trimmed', '  日主 ', { nikkan: '日主' }, true],
    ['spaces only', '   ', {}, false],
    ['nothing', '', {}, false],
  ])('stores %s when the field is left', (_, text, stored, marked) => {
    usePreferencesStore.getState().setLabelOverride('insen', '干支表');
    render(<TermEditor />);
    rename('日干', text);
    expect(prefs().labelOverrides).toEqual({ insen: '干支表', ...stored });
    const row = screen.getByLabelText(/^日干/).parentElement!;
    expect(within(row).queryByText('変更中') !== null).toBe(marked);
    expect(within(row).getByText('日干').className.includes('line-through')).toBe(marked);
  });

  it('emptying a renamed field gives the standard name back', () => {
    usePreferencesStore.getState().setLabelOverride('star:貫索星', '自立星');
    render(<TermEditor />);
    const input = rename('貫索星', '');
    expect(prefs().labelOverrides).toEqual({});
    expect(input.value).toBe('');
  });

  it('resets every name after a second press and then hides the button', () => {
    usePreferencesStore.getState().setLabelOverride('nikkan', '日主');
    usePreferencesStore.getState().setLabelOverride('star:天報星', '胎');
    render(<TermEditor />);
    const reset = button('すべて標準に戻す（2件変更中）');
    fireEvent.click(reset);
    expect(reset.textContent).toBe('本当に全て戻す？（もう一度押す）');
    expect(prefs().labelOverrides).toEqual({ nikkan: '日主', 'star:天報星': '胎' });
    fireEvent.click(reset);
    expect(prefs().labelOverrides).toEqual({});
    expect(screen.queryByRole('button', { name: /すべて標準に戻す/ })).toBeNull();
    expect((screen.getByLabelText(/^日干/) as HTMLInputElement).value).toBe('');
  });
});

describe('the common sections editor', () => {
  const title = () => screen.getByPlaceholderText('セクションのタイトル（例: 今月のラッキーアイテム）') as HTMLInputElement;
  const body = () => screen.getByPlaceholderText('本文（改行で段落を区切れます）') as HTMLTextAreaElement;

  it('adds a section to the chosen target once title and body are filled', () => {
    render(<CustomSectionEditor />);
    expect(screen.getByText('登録済みのカスタムセクションはまだありません')).toBeTruthy();
    expect((screen.getByRole('radio', { name: '鑑定文' }) as HTMLInputElement).checked).toBe(true);
    fireEvent.change(title(), { target: { value: '  今月の開運  ' } });
    expect(button('＋ セクションを追加').disabled).toBe(true);
    fireEvent.change(body(), { target: { value: '  一行目\n二行目\n三行目  ' } });
    fireEvent.click(screen.getByRole('radio', { name: '相性診断' }));
    fireEvent.click(button('＋ セクションを追加'));
    expect(prefs().customSections).toEqual([
      { id: expect.any(String), target: 'aisho', title: '今月の開運', content: '  一行目\n二行目\n三行目  ', isEnabled: true },
    ]);
    expect(title().value).toBe('');
    expect(screen.getByText('今月の開運')).toBeTruthy();
  });

  it('edits a section in the form, toggles it, and deleting the edited one empties the form', () => {
    const id = usePreferencesStore.getState().addCustomSection('sogo', '旧題', '本文');
    render(<CustomSectionEditor />);
    fireEvent.click(button('編集'));
    expect(screen.getByText('編集中')).toBeTruthy();
    expect((screen.getByRole('radio', { name: '総合診断' }) as HTMLInputElement).checked).toBe(true);
    fireEvent.change(title(), { target: { value: ' 新題 ' } });
    fireEvent.click(button('変更を保存'));
    expect(prefs().customSections).toEqual([{ id, target: 'sogo', title: '新題', content: '本文', isEnabled: true }]);
    expect(screen.queryByText('編集中')).toBeNull();

    fireEvent.click(screen.getByRole('checkbox', { name: '表示・印刷' }));
    expect(prefs().customSections[0].isEnabled).toBe(false);
    expect(screen.getByText('新題').closest('li')!.className).toMatch(/opacity-50/);

    fireEvent.click(button('編集'));
    const remove = button('削除');
    act(() => remove.click());
    act(() => remove.click());
    expect(prefs().customSections).toEqual([]);
    expect(title().value).toBe('');
    expect(screen.queryByText('編集中')).toBeNull();
  });
});
