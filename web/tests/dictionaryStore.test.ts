import { IDBFactory } from 'fake-indexeddb';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTexts } from '../src/engine';
import { resetBackendChoice } from '../src/storage/backend';
import { createChartStore } from '../src/storage/chartStore';
import { createDictionaryStore } from '../src/storage/dictionaryStore';
import { fallbackBackend } from '../src/storage/fallbackBackend';
import { GENTLE_CENTER_TEXT, SMALL_TEXTS, STANDARD_CENTER_TEXT } from './fixtures';

const ID = 'center:龍高星';
/** The first paragraph of the 本質 section, which leads with the centre star. */
const centre = (text: string) => `中心星「龍高星」—— ${text}`;

beforeAll(() => {
  expect(installTexts(SMALL_TEXTS)).toBeNull();
});
beforeEach(() => {
  resetBackendChoice();
  globalThis.indexedDB = new IDBFactory();
  vi.restoreAllMocks();
});

/** A chart and a dictionary wired together, as in the workspace. */
function stores() {
  const chart = createChartStore();
  const dictionary = createDictionaryStore((overrides) => chart.getState().setTextOverrides(overrides));
  const reading = () => chart.getState().bundle!.meishiki.interpretation.sections.find((s) => s.id === 'honshitsu')!.paragraphs[0];
  return { chart, dictionary, reading };
}

describe('the dictionary', () => {
  it('loads once however often it is asked, and brings saved texts into the chart', async () => {
    await fallbackBackend.putText(ID, ['辞書の本質']);
    const read = vi.spyOn(fallbackBackend, 'getAllTexts');
    const { dictionary, reading } = stores();
    expect(reading()).toBe(centre(STANDARD_CENTER_TEXT));
    await Promise.all([dictionary.getState().load(), dictionary.getState().load()]);
    await dictionary.getState().load();
    expect(read).toHaveBeenCalledTimes(1);
    expect(dictionary.getState()).toMatchObject({ status: 'ready', overrides: { [ID]: ['辞書の本質'] }, storedIn: 'indexeddb' });
    expect(reading()).toBe(centre('辞書の本質'));
  });

  it('reaches the chart at once on save, and a reset brings back the tone’s text', async () => {
    const { chart, dictionary, reading } = stores();
    chart.getState().setTone('gentle');
    await dictionary.getState().load();
    expect(await dictionary.getState().saveText(ID, ['私の言葉'])).toBe(true);
    expect(reading()).toBe(centre('私の言葉'));
    expect(await fallbackBackend.getAllTexts()).toEqual({ [ID]: ['私の言葉'] });
    expect(await dictionary.getState().resetText(ID)).toBe(true);
    expect(reading()).toBe(centre(GENTLE_CENTER_TEXT));
    expect(await fallbackBackend.getAllTexts()).toEqual({});
  });

  it.each([
    ['an error object', new Error('辞書の保存に失敗しました'), '辞書の保存に失敗しました'],
    ['a bare text from the host', 'disk full', '辞書の操作中にエラーが発生しました'],
  ])('keeps the previous map when a write fails with %s', async (_, failure, message) => {
    const { dictionary, reading } = stores();
    await dictionary.getState().load();
    await dictionary.getState().saveText(ID, ['前の言葉']);
    vi.spyOn(fallbackBackend, 'putText').mockRejectedValueOnce(failure);
    vi.spyOn(fallbackBackend, 'deleteText').mockRejectedValueOnce(failure);
    expect(await dictionary.getState().saveText(ID, ['新しい言葉'])).toBe(false);
    expect(dictionary.getState()).toMatchObject({ error: message, overrides: { [ID]: ['前の言葉'] } });
    expect(await dictionary.getState().resetText(ID)).toBe(false);
    expect(dictionary.getState().overrides).toEqual({ [ID]: ['前の言葉'] });
    expect(reading()).toBe(centre('前の言葉'));
  });

  it('writes nothing before it has loaded, so a failed load cannot hide saved entries', async () => {
    await fallbackBackend.putText('center:貫索星', ['保存済み']);
    vi.spyOn(fallbackBackend, 'getAllTexts').mockRejectedValueOnce(new Error('辞書の読み込みに失敗しました'));
    const put = vi.spyOn(fallbackBackend, 'putText');
    const { dictionary } = stores();
    await dictionary.getState().load();
    expect(dictionary.getState()).toMatchObject({ status: 'error', error: '辞書の読み込みに失敗しました' });
    expect(await dictionary.getState().saveText(ID, ['新しい言葉'])).toBe(false);
    expect(await dictionary.getState().resetText('center:貫索星')).toBe(false);
    expect(put).not.toHaveBeenCalled();
    expect(dictionary.getState().error).toBe('用語辞書を読み込めていないため、保存できません（画面を開き直してください）');
    expect(await fallbackBackend.getAllTexts()).toEqual({ 'center:貫索星': ['保存済み'] });
    // The next attempt reads it again.
    await dictionary.getState().load();
    expect(dictionary.getState().overrides).toEqual({ 'center:貫索星': ['保存済み'] });
  });

  it('does not write an entry that already holds exactly these paragraphs', async () => {
    const { dictionary } = stores();
    await dictionary.getState().load();
    await dictionary.getState().saveText(ID, ['一', '二']);
    const put = vi.spyOn(fallbackBackend, 'putText');
    expect(await dictionary.getState().saveText(ID, ['一', '二'])).toBe(true);
    expect(put).not.toHaveBeenCalled();
    expect(await dictionary.getState().saveText(ID, ['一'])).toBe(true);
    expect(put).toHaveBeenCalledTimes(1);
  });
});
