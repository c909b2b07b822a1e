// The reading texts reach the engine as part of its request; what is not a document must still get
// the reader's own message, and a document installs whole.
import { describe, expect, it } from 'vitest';
import { installTexts, resolveText, textsInstalled } from '../src/engine';
import { SMALL_TEXTS, STANDARD_CENTER_TEXT } from './fixtures';

const loadFailure = (detail: string) => `鑑定文データの読み込みに失敗しました（${detail}）`;
const FORMAT = '鑑定文データの形式が不正です。再インストールをお試しください。';

describe('installTexts', () => {
  it.each([
    ['text that is not JSON', 'not even JSON', /^鑑定文データの読み込みに失敗しました（JSON の構文エラー: /],
    ['text that only starts a document', '{"interpretation": ', /^鑑定文データの読み込みに失敗しました（JSON の構文エラー: /],
    ['text that closes the request early', '{}, "document": "{}"', /^鑑定文データの読み込みに失敗しました（JSON の構文エラー: /],
    ['a document without interpretation', '{"fortune": {}, "aisho": {}}', new RegExp(`^${FORMAT}$`)],
    ['a list', '[]', new RegExp(`^${FORMAT}$`)],
    ['a document without aisho', '{"interpretation": {}, "fortune": {}}', new RegExp(`^${loadFailure('aisho がありません')}$`)],
  ])('answers %s with the reader’s message and installs nothing', (_, document, message) => {
    expect(installTexts(document)).toMatch(message);
    expect(textsInstalled()).toBe(false);
  });

  it('installs a whole document', () => {
    expect(installTexts(SMALL_TEXTS)).toBeNull();
    expect(textsInstalled()).toBe(true);
    expect(resolveText('center:龍高星', {})).toEqual([STANDARD_CENTER_TEXT]);
  });
});
