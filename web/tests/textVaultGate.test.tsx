// The tests run in order: the installed flag lives for the page, so the second mounts after a success.
import { fireEvent, render, screen } from '@testing-library/react';
import { useLayoutEffect } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { resolveText, textsInstalled } from '../src/engine';
import { vaultInstalled } from '../src/texts/loadTextVault';
import { TextVaultGate } from '../src/texts/TextVaultGate';
import { callsOf, installFakeHost } from './fakeHost';
import { SMALL_TEXTS, STANDARD_CENTER_TEXT } from './fixtures';

// A layout effect runs within the commit that shows the content, so it has run by the time the
// text can be found; a passive effect may still be pending then on a busy machine.
function Content({ onMount }: { onMount: () => void }) {
  useLayoutEffect(onMount, [onMount]);
  return <p>鑑定画面</p>;
}

describe('TextVaultGate', () => {
  it('opens after a retry succeeds, with the texts installed before the content mounts', async () => {
    let attempt = 0;
    const host = installFakeHost({
      load_text_vault: () => (++attempt === 1 ? Promise.reject('鑑定文データを読み込めませんでした: No such file') : SMALL_TEXTS),
    });
    const installedAtMount: boolean[] = [];
    render(
      <TextVaultGate>
        <Content
          onMount={() => {
            installedAtMount.push(textsInstalled());
          }}
        />
      </TextVaultGate>,
    );
    expect(
      await screen.findByText('鑑定文データの読み込みに失敗しました（鑑定文データを読み込めませんでした: No such file）'),
    ).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '再試行' }));
    expect(await screen.findByText('鑑定画面')).toBeTruthy();
    expect(screen.queryByText('鑑定文データを読み込めませんでした')).toBeNull();
    expect(installedAtMount).toEqual([true]);
    expect(vaultInstalled()).toBe(true);
    expect(resolveText('center:龍高星', {})).toEqual([STANDARD_CENTER_TEXT]);
    expect(callsOf(host, 'load_text_vault')).toBe(2);
  });

  it('opens at once without asking the host when mounted again', () => {
    const host = installFakeHost({ load_text_vault: vi.fn(() => SMALL_TEXTS) });
    render(
      <TextVaultGate>
        <p>鑑定画面</p>
      </TextVaultGate>,
    );
    expect(screen.getByText('鑑定画面')).toBeTruthy();
    expect(screen.queryByText('鑑定データを準備しています…')).toBeNull();
    expect(host).not.toHaveBeenCalled();
  });
});
