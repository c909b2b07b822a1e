// The document's first script asks the host for the texts before the page script runs; the page's
// first read takes that answer instead of asking again, and a retry after it failed asks anew.
// In order: the installed flag lives for the page.
import { describe, expect, it, vi } from 'vitest';
import { textsInstalled } from '../src/engine';
import { loadTextVault } from '../src/texts/loadTextVault';
import { callsOf, installFakeHost } from './fakeHost';
import { SMALL_TEXTS } from './fixtures';

const early = (answer: Promise<unknown>) => {
  answer.catch(() => undefined);
  (window as { __vesperaTextVault?: Promise<unknown> }).__vesperaTextVault = answer;
};

describe('the early request for the reading texts', () => {
  it('takes a failed early answer with the host’s message, then asks the host on the retry', async () => {
    const host = installFakeHost({ load_text_vault: () => SMALL_TEXTS });
    early(Promise.reject('鑑定文データの復号に失敗しました（ファイル破損の可能性）'));
    expect(await loadTextVault()).toEqual({
      ok: false,
      message: '鑑定文データの読み込みに失敗しました（鑑定文データの復号に失敗しました（ファイル破損の可能性））',
    });
    expect(callsOf(host, 'load_text_vault')).toBe(0);
    expect(textsInstalled()).toBe(false);

    expect(await loadTextVault()).toEqual({ ok: true });
    expect(callsOf(host, 'load_text_vault')).toBe(1);
    expect(textsInstalled()).toBe(true);
  });
});

describe('the early request answered', () => {
  it('installs the early answer without asking the host', async () => {
    // A fresh page: this file's first test installed the texts, so a new module instance is needed.
    vi.resetModules();
    const engine = await import('../src/engine');
    const { loadTextVault: load } = await import('../src/texts/loadTextVault');
    const host = installFakeHost({ load_text_vault: () => '{}' });
    early(Promise.resolve(SMALL_TEXTS));
    expect(await load()).toEqual({ ok: true });
    expect(callsOf(host, 'load_text_vault')).toBe(0);
    expect(engine.textsInstalled()).toBe(true);
  });
});
