// The engine's requests are written into its memory as UTF-8 by the page: every character, the
// ones outside the basic plane included, must arrive as it was sent, for short requests and for
// one large enough to make the engine's memory grow under it.
import { beforeAll, describe, expect, it } from 'vitest';
import { installTexts, resolveText } from '../src/engine';
import { SMALL_TEXTS } from './fixtures';

beforeAll(() => {
  expect(installTexts(SMALL_TEXTS)).toBeNull();
});

describe('engine request text', () => {
  it.each([
    ['Japanese with a character outside the basic plane', '𠮷野家の龍高星は「穏やか」です。'],
    ['quotes, backslashes and control characters', 'a "quoted" \\ path\n\ttab \u0001 end'],
    ['emoji and combining marks', '👩‍👩‍👧 が̈ café'],
    ['a text larger than the engine’s memory at start', '龍'.repeat(6_000_000) + '𠮷'],
  ])('returns %s unchanged', (_, text) => {
    expect(resolveText('center:龍高星', { 'center:龍高星': [text, 'second'] })).toEqual([text, 'second']);
  });
});
