import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { resetBackendChoice } from '../../src/storage/backend';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import { customerSectionKey } from '../../src/storage/clientTexts';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { useRegisterStore } from '../../src/storage/registerStore';
import { ReadingSections } from '../../src/views/reading/ReadingSections';
import { readingFileName, readingPlainText } from '../../src/views/reading/readingText';
import { installFakeHost } from '../fakeHost';
import { record } from '../storage/records';
import { installReadingTexts } from './readingFixture';

beforeAll(installReadingTexts);

beforeEach(() => {
  resetBackendChoice();
  globalThis.indexedDB = new IDBFactory();
  useRegisterStore.setState({ records: [], status: 'ready', error: null, migrating: null });
  usePreferencesStore.setState(initialPreferences());
  act(() => useChartStore.getState().setInput({ ...DEFAULT_INPUT, name: '' }));
});

describe('the reading as plain text', () => {
  it.each([
    ['山田 花子', new Date(2026, 0, 5), '山田 花子様_鑑定文_20260105.txt'],
    ['  ', new Date(2026, 11, 31), 'お客様_鑑定文_20261231.txt'],
    ['A/B:C', new Date(2026, 6, 7), 'A_B_C様_鑑定文_20260707.txt'],
  ])('names the file after %j and the day', (name, day, expected) => {
    expect(readingFileName(name, day)).toBe(expected);
  });

  it('writes each chapter with its sections, keeping a rewrite’s blank lines, and leaves out an empty 総合診断', () => {
    const text = readingPlainText({
      clientName: '山田',
      kantei: [
        { key: 'honshitsu', title: '本質・性格', text: '一段目\n\n三段目', hasClientText: true },
        { key: 'tekishoku', title: '才能・適職', text: '才能の文', hasClientText: false },
      ],
      kanteiExtra: [{ key: 'x', title: '追加の章', paragraphs: ['追加一', '追加二'], ownedByClient: false }],
      sogo: [],
      sogoExtra: [],
    });
    expect(text).toBe(
      ['山田様 鑑定文', '', '', '【鑑定文】', '', '■ 本質・性格', '一段目', '', '三段目', '', '■ 才能・適職', '才能の文', '', '■ 追加の章', '追加一', '追加二', ''].join('\n'),
    );
  });
});

describe('the export button', () => {
  /** What the reader sees of the reading, heading and line by line, in screen order. */
  const screenLines = () =>
    [...document.querySelectorAll('article, [data-added-section]')].flatMap((a) => [
      `■ ${a.querySelector('h3, h4')!.textContent!.replace(/^✦\s*/u, '').replace(/この顧客専用$/u, '')}`,
      ...[...a.querySelectorAll('p')].filter((p) => !p.closest('[class*="opacity-0"]')).map((p) => p.textContent!),
    ]);

  it('writes what the screen shows, client texts and added sections included, to the chosen path', async () => {
    const overrides = {
      honshitsu: '山田様への本質の文\n\n二段落目',
      [customerSectionKey('sogo', 's1')]: JSON.stringify({ t: '山田様への追伸', c: ' 一行目 \n\n二行目', at: 1 }),
    };
    await act(() => useRegisterStore.getState().save(record('c1', { name: '山田', interpretationOverrides: overrides })));
    act(() => {
      usePreferencesStore.getState().addCustomSection('kantei', '共通の章', '共通の本文');
      usePreferencesStore.getState().setOutputEnabled('keyPersons', false);
      useChartStore.getState().setInput({ ...DEFAULT_INPUT, name: '山田' }, 'c1');
    });
    const written: Record<string, unknown>[] = [];
    const invoke = installFakeHost({
      'plugin:dialog|save': () => '/home/reader/山田.txt',
      save_text_file: (args) => void written.push(args),
    });
    render(<ReadingSections meishiki={useChartStore.getState().bundle!.meishiki} />);

    fireEvent.click(screen.getByRole('button', { name: 'テキストで書き出す' }));
    expect((await screen.findByRole('status')).textContent).toBe('鑑定文をテキストファイルに書き出しました');
    const dialog = invoke.mock.calls.find(([cmd]) => cmd === 'plugin:dialog|save')![1] as { defaultPath: string; filters: unknown };
    expect(dialog.defaultPath).toMatch(/^山田様_鑑定文_\d{8}\.txt$/u);
    expect(dialog.filters).toEqual([{ name: 'テキストファイル', extensions: ['txt'] }]);
    expect(written).toHaveLength(1);
    expect(written[0]!.path).toBe('/home/reader/山田.txt');

    const file = (written[0]!.contents as string).split('\n');
    const body = file.filter((line) => line !== '' && !/^【.+】$/u.test(line) && line !== '山田様 鑑定文');
    expect(body).toEqual(screenLines().filter((line) => line !== ''));
    expect(file).toContain('■ 共通の章');
    expect(file.slice(file.indexOf('■ 山田様への追伸'))).toEqual(['■ 山田様への追伸', '一行目', '二行目', '']);
    expect(file.slice(file.indexOf('■ 本質・性格'), file.indexOf('■ 本質・性格') + 4)).toEqual(['■ 本質・性格', '山田様への本質の文', '', '二段落目']);
    expect(file.some((line) => line.includes('人生を導く重要人物'))).toBe(false);
  });

  it.each<[string, string | null, () => unknown, string | null]>([
    ['says nothing and writes nothing when the dialog is cancelled', null, () => undefined, null],
    [
      'shows the host’s own message when writing fails',
      '/root-only/x.txt',
      () => {
        // The real host rejects with a plain message string.
        throw 'ファイルの保存に失敗しました: Permission denied';
      },
      '書き出しに失敗しました: ファイルの保存に失敗しました: Permission denied',
    ],
  ])('%s', async (_, chosen, save, message) => {
    const invoke = installFakeHost({ 'plugin:dialog|save': () => chosen, save_text_file: save });
    render(<ReadingSections meishiki={useChartStore.getState().bundle!.meishiki} />);
    const button = screen.getByRole('button', { name: 'テキストで書き出す' });
    fireEvent.click(button);
    await waitFor(() => expect(invoke).toHaveBeenCalled());
    await waitFor(() => expect(button.hasAttribute('disabled')).toBe(false));
    expect(screen.queryByRole('alert')?.textContent ?? null).toBe(message);
    expect(screen.queryByRole('status')).toBeNull();
    expect(invoke.mock.calls.filter(([cmd]) => cmd === 'save_text_file')).toHaveLength(chosen === null ? 0 : 1);
  });
});
