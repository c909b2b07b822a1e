import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import { moduleTextKey } from '../../src/storage/clientTexts';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { ClientTextBlock } from '../../src/views/karte/ClientTextBlock';
import { flushed, freshRegister, seed, settled, storedRecord, tagged } from '../register/viewSetup';

beforeEach(freshRegister);
afterEach(() => vi.restoreAllMocks());

async function show(overrides: Record<string, string> | undefined, linked = true) {
  await seed([tagged('a', ['甲', '甲'], { name: '青木', interpretationOverrides: overrides })]);
  if (linked) act(() => useChartStore.getState().setInput(DEFAULT_INPUT, 'a'));
  render(<ClientTextBlock textKey="honshitsu" title="本質" defaultText={['標準の一段目', '標準の二段目']} />);
  await settled();
}

const edit = async (text: string) => {
  fireEvent.click(screen.getByRole('button', { name: '✏️ 編集' }));
  fireEvent.change(screen.getByLabelText('本質の本文'), { target: { value: text } });
  fireEvent.click(screen.getByRole('button', { name: '保存' }));
  await flushed();
};

describe('a client’s rewrite of a reading text', () => {
  it('cannot be edited without a linked client', async () => {
    await show({ honshitsu: '別の方の文' }, false);
    expect(screen.getByText('標準の一段目')).toBeTruthy();
    expect(screen.queryByRole('button', { name: '✏️ 編集' })).toBeNull();
  });

  it('stores the text as typed under the key, beside the client’s other texts', async () => {
    await show({ [moduleTextKey('love')]: '恋愛の書き換え' });
    await edit(' 青木様への一文\n二文目');
    expect((await storedRecord('a'))?.interpretationOverrides).toEqual({ [moduleTextKey('love')]: '恋愛の書き換え', honshitsu: ' 青木様への一文\n二文目' });
    expect(screen.getByText('青木様への一文')).toBeTruthy();
  });

  it.each([
    ['an empty text', ''],
    ['a blank text', ' \n  '],
  ])('removes the rewrite on %s; the standard text returns and an empty map is not stored', async (_, text) => {
    await show({ honshitsu: '書き換え' });
    expect(screen.queryByText('標準の一段目')).toBeNull();
    await edit(text);
    expect(screen.getByText('標準の一段目')).toBeTruthy();
    expect('interpretationOverrides' in (await storedRecord('a'))!).toBe(false);
  });

  it('keeps the editor open with the typed text when the save fails', async () => {
    await show(undefined);
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('保存先に書けません'));
    await edit('失いたくない文');
    expect((screen.getByLabelText('本質の本文') as HTMLTextAreaElement).value).toBe('失いたくない文');
    expect(screen.getByRole('alert').textContent).toContain('保存できませんでした');
    expect((await storedRecord('a'))?.interpretationOverrides).toBeUndefined();
  });
});
