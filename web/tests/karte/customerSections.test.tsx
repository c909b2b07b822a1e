import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import { customerSectionKey } from '../../src/storage/clientTexts';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { initialPreferences, usePreferencesStore, type CustomSection } from '../../src/storage/preferencesStore';
import { useRegisterStore } from '../../src/storage/registerStore';
import { CustomerSectionsBlock } from '../../src/views/karte/CustomerSectionsBlock';
import { flushed, freshRegister, seed, settled, storedRecord, tagged } from '../register/viewSetup';

const common = (id: string, target: CustomSection['target'], title: string, isEnabled = true): CustomSection => ({
  id,
  target,
  title,
  content: `${title}の本文`,
  isEnabled,
});

beforeEach(() => {
  freshRegister();
  usePreferencesStore.setState({
    ...initialPreferences(),
    customSections: [
      common('k1', 'kantei', '共通の鑑定'),
      common('k2', 'kantei', '無効の鑑定', false),
      common('s1', 'sogo', '共通の総合'),
      common('a1', 'aisho', '共通の相性'),
    ],
  });
});
afterEach(() => vi.restoreAllMocks());

const section = (title: string, content: string, at: number) => JSON.stringify({ t: title, c: content, at });

async function showFor(target: 'kantei' | 'sogo' | 'aisho', overrides?: Record<string, string>, linked = true) {
  await seed([tagged('a', ['甲', '甲'], { name: '青木', interpretationOverrides: overrides })]);
  if (linked) act(() => useChartStore.getState().setInput(DEFAULT_INPUT, 'a'));
  const view = render(<CustomerSectionsBlock target={target} />);
  await settled();
  return view;
}

const titles = (container: HTMLElement) => [...container.querySelectorAll('h4')].map((h) => h.textContent);

describe('the sections block', () => {
  it.each([
    ['kantei', ['共通の鑑定']],
    ['sogo', ['✦ 共通の総合']],
    ['aisho', ['共通の相性']],
  ] as const)('without a client, target %s shows only the enabled common sections and no add form', async (target, expected) => {
    const { container } = await showFor(target, { [customerSectionKey(target, 'x')]: section('専用', '本文', 1) }, false);
    expect(titles(container)).toEqual(expected);
    expect(screen.queryByText(/様専用の鑑定結果を追加/)).toBeNull();
  });

  it('shows the client’s own sections after the common ones, oldest first, skipping malformed entries', async () => {
    const { container } = await showFor('kantei', {
      [customerSectionKey('kantei', 'later')]: section('二つ目', '後の本文', 20),
      [customerSectionKey('kantei', 'first')]: section('一つ目', '  一行目  \n\n 二行目 ', 10),
      [customerSectionKey('kantei', 'bad')]: '{not json',
      [customerSectionKey('kantei', '')]: section('空のID', '本文', 1),
      [customerSectionKey('sogo', 'other')]: section('総合の専用', '本文', 1),
    });
    expect(titles(container)).toEqual(['共通の鑑定', '一つ目', '二つ目']);
    // Colours continue the count after the common sections.
    expect([...container.querySelectorAll('h4')].map((h) => h.className.match(/border-(\w+)-500/)?.[1])).toEqual(['amber', 'rose', 'sky']);
    const first = screen.getByText('一つ目').closest('.group') as HTMLElement;
    expect([...first.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['一行目', '二行目']);
    expect(within(first).getByText('この顧客専用').title).toBe('「青木」様専用の鑑定結果です（カルテに保存済み）');
  });

  it('adds sections in order and edits one in place with its stored content kept as typed', async () => {
    const { container } = await showFor('sogo');
    expect(screen.getByText('＋ 「青木」様専用の鑑定結果を追加')).toBeTruthy();
    const add = screen.getByRole('button', { name: '＋ 追加（カルテに保存）' }) as HTMLButtonElement;
    fireEvent.change(screen.getByLabelText('追加するタイトル'), { target: { value: '  最初  ' } });
    expect(add.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('追加する本文'), { target: { value: '一段目\n\n  二段目' } });
    fireEvent.click(add);
    await flushed();
    expect((screen.getByLabelText('追加するタイトル') as HTMLInputElement).value).toBe('');
    fireEvent.change(screen.getByLabelText('追加するタイトル'), { target: { value: '次' } });
    fireEvent.change(screen.getByLabelText('追加する本文'), { target: { value: '次の本文' } });
    fireEvent.click(add);
    await flushed();
    expect(titles(container)).toEqual(['✦ 共通の総合', '✦ 最初', '✦ 次']);

    fireEvent.click(within(screen.getByText('✦ 最初').closest('.group') as HTMLElement).getByRole('button', { name: '編集' }));
    fireEvent.change(screen.getByLabelText('タイトル'), { target: { value: ' 書き直し ' } });
    fireEvent.click(screen.getByRole('button', { name: '保存' }));
    await flushed();
    expect(titles(container)).toEqual(['✦ 共通の総合', '✦ 書き直し', '✦ 次']);
    const stored = Object.values((await storedRecord('a'))!.interpretationOverrides!).map((v) => JSON.parse(v));
    expect(stored.map(({ t, c }) => [t, c])).toEqual([
      ['書き直し', '一段目\n\n  二段目'],
      ['次', '次の本文'],
    ]);
  });

  it('keeps the editor open with the typed text when the save fails, and closes it after a success', async () => {
    await showFor('kantei', { [customerSectionKey('kantei', 's')]: section('元の題', '元の本文', 1) });
    fireEvent.click(screen.getByRole('button', { name: '編集' }));
    fireEvent.change(screen.getByLabelText('本文'), { target: { value: '書きかけの文' } });
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('ディスクがいっぱいです'));
    fireEvent.click(screen.getByRole('button', { name: '保存' }));
    await flushed();
    expect((screen.getByLabelText('本文') as HTMLTextAreaElement).value).toBe('書きかけの文');
    expect(screen.getByRole('alert').textContent).toContain('ディスクがいっぱいです');
    fireEvent.click(screen.getByRole('button', { name: '保存' }));
    await flushed();
    expect(screen.queryByLabelText('本文')).toBeNull();
    expect(screen.getByText('書きかけの文')).toBeTruthy();
  });

  it('keeps an added section’s form filled when the save fails', async () => {
    await showFor('kantei');
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('書き込めません'));
    fireEvent.change(screen.getByLabelText('追加するタイトル'), { target: { value: '題' } });
    fireEvent.change(screen.getByLabelText('追加する本文'), { target: { value: '消えては困る本文' } });
    fireEvent.click(screen.getByRole('button', { name: '＋ 追加（カルテに保存）' }));
    await flushed();
    expect((screen.getByLabelText('追加する本文') as HTMLTextAreaElement).value).toBe('消えては困る本文');
    expect(screen.getByRole('alert').textContent).toContain('書き込めません');
  });

  it.each([
    ['the last entry leaves no overrides field', {}, undefined],
    ['a malformed entry stays stored', { [customerSectionKey('kantei', 'bad')]: '{' }, { [customerSectionKey('kantei', 'bad')]: '{' }],
  ])('deletes on the confirming press: %s', async (_, others, remaining) => {
    await showFor('kantei', { ...others, [customerSectionKey('kantei', 's')]: section('消す題', '本文', 1) });
    fireEvent.click(screen.getByRole('button', { name: '削除' }));
    fireEvent.click(screen.getByRole('button', { name: '本当に削除？' }));
    await flushed();
    expect(screen.queryByText('消す題')).toBeNull();
    const stored = (await storedRecord('a'))!;
    expect(stored.interpretationOverrides).toEqual(remaining);
    expect('interpretationOverrides' in stored).toBe(remaining !== undefined);
  });

  it('shows no client sections for a linked id whose record is gone', async () => {
    const { container } = await showFor('kantei', { [customerSectionKey('kantei', 's')]: section('専用', '本文', 1) });
    await act(() => useRegisterStore.getState().remove('a'));
    expect(titles(container)).toEqual(['共通の鑑定']);
    expect(screen.queryByText(/様専用の鑑定結果を追加/)).toBeNull();
  });
});
