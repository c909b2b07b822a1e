// No success in this file: once the texts are installed, the page never asks the host again.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { textsInstalled } from '../src/engine';
import { loadTextVault, vaultInstalled } from '../src/texts/loadTextVault';
import { TextVaultGate } from '../src/texts/TextVaultGate';
import { callsOf, installFakeHost } from './fakeHost';

const BROWSER = 'ブラウザ実行では鑑定文データを読み込めません（デスクトップアプリでご利用ください）。';
const FORMAT = '鑑定文データの形式が不正です。再インストールをお試しください。';
const loadFailure = (detail: string) => `鑑定文データの読み込みに失敗しました（${detail}）`;
const parserMessage = (text: string) => {
  try {
    JSON.parse(text);
  } catch (error) {
    return (error as Error).message;
  }
  throw new Error('expected a JSON error');
};

describe('loadTextVault failures', () => {
  it('refuses to run outside the desktop host', async () => {
    expect(await loadTextVault()).toEqual({ ok: false, message: BROWSER });
  });

  it.each([
    ['the literal null', 'null', FORMAT],
    ['a number', '42', FORMAT],
    ['an array', '[{"interpretation": {}}]', FORMAT],
    ['an object with only fortune', '{"fortune": {}}', FORMAT],
    ['empty text', '', loadFailure(parserMessage(''))],
    ['broken JSON', '{"interpretation": ', loadFailure(parserMessage('{"interpretation": '))],
    ['no fortune member', '{"interpretation": {}, "aisho": {}}', loadFailure('fortune がありません')],
    ['no aisho member', '{"interpretation": {}, "fortune": {}}', loadFailure('aisho がありません')],
  ])('rejects a document that is %s', async (_, document, message) => {
    installFakeHost({ load_text_vault: () => document });
    expect(await loadTextVault()).toEqual({ ok: false, message });
    expect(vaultInstalled()).toBe(false);
    expect(textsInstalled()).toBe(false);
  });

  it('wraps the host’s own failure message', async () => {
    installFakeHost({ load_text_vault: () => Promise.reject('鑑定文データが破損しています（サイズ不正）') });
    expect(await loadTextVault()).toEqual({
      ok: false,
      message: '鑑定文データの読み込みに失敗しました（鑑定文データが破損しています（サイズ不正））',
    });
  });

  it('asks the host once for callers that overlap, and again once that answer is in', async () => {
    let answer!: (text: string) => void;
    const host = installFakeHost({ load_text_vault: () => new Promise<string>((resolve) => (answer = resolve)) });
    const first = loadTextVault();
    const second = loadTextVault();
    await vi.waitFor(() => expect(callsOf(host, 'load_text_vault')).toBe(1));
    answer('[]');
    expect(await first).toEqual({ ok: false, message: FORMAT });
    expect(await second).toEqual({ ok: false, message: FORMAT });
    expect(callsOf(host, 'load_text_vault')).toBe(1);

    const third = loadTextVault();
    await vi.waitFor(() => expect(callsOf(host, 'load_text_vault')).toBe(2));
    answer('null');
    expect(await third).toEqual({ ok: false, message: FORMAT });
  });
});

describe('TextVaultGate failures', () => {
  it('shows the error screen with the message and offers a retry that tries again', async () => {
    const host = installFakeHost({ load_text_vault: () => Promise.reject('鑑定文データの復号に失敗しました（ファイル破損の可能性）') });
    render(
      <TextVaultGate>
        <p>鑑定画面</p>
      </TextVaultGate>,
    );
    expect(screen.getByText('鑑定データを準備しています…')).toBeTruthy();

    expect(await screen.findByText('鑑定文データを読み込めませんでした')).toBeTruthy();
    expect(
      screen.getByText('鑑定文データの読み込みに失敗しました（鑑定文データの復号に失敗しました（ファイル破損の可能性））'),
    ).toBeTruthy();
    expect(
      screen.getByText(
        '再試行しても解決しない場合は、アプリの再インストールをお試しいただくか、 設定タブのサポート窓口までご連絡ください。',
      ),
    ).toBeTruthy();
    expect(document.documentElement.dataset.vesperaReady).toBe('true');
    expect(screen.queryByText('鑑定画面')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: '再試行' }));
    expect(screen.getByText('鑑定データを準備しています…')).toBeTruthy();
    expect(await screen.findByRole('button', { name: '再試行' })).toBeTruthy();
    expect(callsOf(host, 'load_text_vault')).toBe(2);
    expect(screen.queryByText('鑑定画面')).toBeNull();
  });

  it('shows the browser message in a plain browser, again after a retry', async () => {
    render(
      <TextVaultGate>
        <p>鑑定画面</p>
      </TextVaultGate>,
    );
    expect(await screen.findByText(BROWSER)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '再試行' }));
    expect(await screen.findByText(BROWSER)).toBeTruthy();
    expect(screen.queryByText('鑑定画面')).toBeNull();
  });

  it('shows the format message for a document without interpretation', async () => {
    installFakeHost({ load_text_vault: () => '[]' });
    render(
      <TextVaultGate>
        <p>鑑定画面</p>
      </TextVaultGate>,
    );
    expect(await screen.findByText(FORMAT)).toBeTruthy();
  });
});
