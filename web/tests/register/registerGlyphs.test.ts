import { afterEach, describe, expect, it, vi } from 'vitest';
import { prepareRegisterGlyphs, unaskedCharacters, type AskedGlyphs } from '../../src/views/register/registerGlyphs';
import { record } from '../storage/records';

const fresh = (): AskedGlyphs => ({ characters: new Set(), records: new WeakSet() });

describe('the characters asked of the font', () => {
  it.each<[string, { name: string; memo?: string }[], string]>([
    ['each character of names and memos once, in first-seen order', [{ name: '山田 花子', memo: '転職の相談' }, { name: '山本 花', memo: '' }], '山田 花子転職の相談本'],
    ['a character beyond the basic plane stays whole', [{ name: '𠮷野 𠮷', memo: undefined }], '𠮷野 '],
    ['no memo at all', [{ name: 'Smith' }], 'Smith'],
  ])('%s', (_, fields, expected) => {
    const records = fields.map((f, i) => record(String(i), f));
    expect(unaskedCharacters(records, fresh())).toBe(expected);
  });

  it('asks later only for what a new or changed record brings', () => {
    const seen = fresh();
    const first = [record('a', { name: '佐藤', memo: '恋愛' })];
    expect(unaskedCharacters(first, seen)).toBe('佐藤恋愛');
    expect(unaskedCharacters(first, seen)).toBe('');
    const changed = [first[0], record('b', { name: '佐々木', memo: '恋' })];
    expect(unaskedCharacters(changed, seen)).toBe('々木');
  });
});

describe('asking the font in idle time', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('loads the sans face for the new characters when idle, and nothing once cancelled', async () => {
    const idle: (() => void)[] = [];
    vi.stubGlobal('requestIdleCallback', (run: () => void) => idle.push(run));
    vi.stubGlobal('cancelIdleCallback', (handle: number) => (idle[handle - 1] = () => {}));
    const load = vi.fn(async () => []);
    const seen = fresh();
    prepareRegisterGlyphs([record('a', { name: '鈴木', memo: '' })], { load }, seen);
    expect(load).not.toHaveBeenCalled();
    idle[0]();
    await vi.waitFor(() => expect(load).toHaveBeenCalledWith('1em "Noto Sans JP"', '鈴木'));

    const cancel = prepareRegisterGlyphs([record('b', { name: '渡辺', memo: '' })], { load }, seen);
    cancel();
    idle[1]();
    await Promise.resolve();
    expect(load).toHaveBeenCalledTimes(1);
  });
});
