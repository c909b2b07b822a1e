import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  clampZoom,
  createPreferencesStore,
  DIAGNOSIS_MODULE_IDS,
  effectivePdfTheme,
  enabledSections,
  hasCustomText,
  PREFERENCE_KEYS,
  PREFERENCES_STORAGE_KEY,
  type CustomSection,
} from '../src/storage/preferencesStore';

const KEY = PREFERENCES_STORAGE_KEY;
const stored = () => JSON.parse(localStorage.getItem(KEY) ?? 'null');
const seed = (value: unknown) => localStorage.setItem(KEY, typeof value === 'string' ? value : JSON.stringify(value));
const enabledModules = (settings: Record<string, boolean>) => DIAGNOSIS_MODULE_IDS.filter((id) => settings[id]);

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('preferences at start', () => {
  it('begins with the defaults and writes them under the key at once', () => {
    const state = createPreferencesStore().getState();
    expect(state.appTheme).toBe('dark');
    expect(state.appZoom).toBe(1);
    expect(enabledModules(state.outputSettings)).toEqual([...DIAGNOSIS_MODULE_IDS]);
    expect(state.printPages).toEqual({ energy: true, zukai: true, unsei: false, hyakunen: false, koyomi: false });
    expect(Object.values(state.printSections)).toEqual([true, true, true, true, true, true]);
    expect(Object.keys(state.printSections)).toEqual([
      'honshitsu',
      'yosen',
      'jusei-period',
      'tekishoku',
      'shugoshin',
      'tenchusatsu',
    ]);
    expect([state.pdfTheme, state.aishoLayoutId, state.ageDisplayMode]).toEqual(['default', 'normal', 'man-nenrei']);

    const written = stored();
    expect(written.version).toBe(0);
    expect(Object.keys(written)).toEqual(['state', 'version']);
    expect(Object.keys(written.state)).toEqual([...PREFERENCE_KEYS]);
  });

  it('lays stored module switches over the catalogue', () => {
    seed({ state: { outputSettings: { innerEssence: false, retiredModule: true } }, version: 0 });
    const { outputSettings } = createPreferencesStore().getState();
    expect(enabledModules(outputSettings)).toEqual(DIAGNOSIS_MODULE_IDS.filter((id) => id !== 'innerEssence'));
    expect(outputSettings.innerEssence).toBe(false);
    expect(outputSettings.retiredModule).toBe(true);
  });

  it('lays stored report pages and sections over their defaults', () => {
    seed({ state: { printPages: { unsei: true }, printSections: { yosen: false } }, version: 0 });
    const { printPages, printSections } = createPreferencesStore().getState();
    expect(printPages).toEqual({ energy: true, zukai: true, unsei: true, hyakunen: false, koyomi: false });
    expect(printSections.yosen).toBe(false);
    expect(printSections.honshitsu).toBe(true);
  });

  it.each([
    [2.25, 1.6],
    [0.5, 0.8],
    [1.25, 1.3],
    [1.04, 1],
    [null, 1],
    ['1.2', 1],
  ])('starts a stored zoom of %s at %s', (zoom, expected) => {
    seed({ state: { appZoom: zoom }, version: 0 });
    expect(createPreferencesStore().getState().appZoom).toBe(expected);
    expect(stored().state.appZoom).toBe(expected);
  });

  it('keeps well-formed stored values of other fields as they are, and null as absent', () => {
    const sections = [{ id: 'a', target: 'sogo', title: 'T', content: 'C', isEnabled: false }];
    seed({ state: { appTheme: 'light', pdfTheme: 'no-such-theme', labelOverrides: null, customSections: sections }, version: 0 });
    const state = createPreferencesStore().getState();
    expect(state.appTheme).toBe('light');
    expect(state.pdfTheme).toBe('default');
    expect(state.labelOverrides).toEqual({});
    expect(state.customSections).toEqual(sections);
  });

  const section = { id: 's', target: 'kantei', title: 'T', content: 'C', isEnabled: true };
  it.each([
    ['pdfTheme', 'sepia', 'default'],
    ['pdfTheme', 'romantic-pink', 'romantic-pink'],
    ['appTheme', 'sepia', 'dark'],
    ['appTheme', 'light', 'light'],
    ['aishoLayoutId', 'compact', 'normal'],
    ['aishoLayoutId', 'friendship', 'friendship'],
    ['ageDisplayMode', 'western', 'man-nenrei'],
    ['ageDisplayMode', 'setsuiri', 'setsuiri'],
    ['ageDisplayMode', 7, 'man-nenrei'],
    ['customTexts', { keyPersons: ['文'], wealthFortune: '一つの文', innerEssence: [1] }, { keyPersons: ['文'] }],
    ['customTexts', ['文'], {}],
    ['labelOverrides', { nikkan: '日主', yosen: 3 }, { nikkan: '日主' }],
    ['customSections', [section, { ...section, id: 't', target: 'elsewhere' }, 'x'], [section]],
    ['customSections', { s: section }, []],
  ])('reads a stored %s of %j as %j', (key, value, expected) => {
    seed({ state: { [key]: value }, version: 0 });
    expect(createPreferencesStore().getState()).toMatchObject({ [key]: expected });
    expect(stored().state[key]).toEqual(expected);
  });

  it('keeps only the stored switches that are true or false', () => {
    seed({ state: { outputSettings: { keyPersons: false, innerEssence: 'no' }, printPages: { koyomi: 1 } }, version: 0 });
    const { outputSettings, printPages } = createPreferencesStore().getState();
    expect(outputSettings.keyPersons).toBe(false);
    expect(outputSettings.innerEssence).toBe(true);
    expect(printPages.koyomi).toBe(false);
  });

  it('normalises the stored text at every start', () => {
    seed({ state: { appTheme: 'light', appZoom: 9 }, version: 0 });
    createPreferencesStore();
    const written = stored();
    expect(Object.keys(written.state)).toEqual([...PREFERENCE_KEYS]);
    expect(written.state.appTheme).toBe('light');
    expect(written.state.appZoom).toBe(1.6);
  });

  it.each([1, -1, 0.5])('ignores a stored state of version %s and replaces it at once', (version) => {
    seed({ state: { appTheme: 'light', appZoom: 1.5 }, version });
    const state = createPreferencesStore().getState();
    expect([state.appTheme, state.appZoom]).toEqual(['dark', 1]);
    expect(stored()).toMatchObject({ state: { appTheme: 'dark', appZoom: 1 }, version: 0 });
  });

  it('ignores invalid JSON without writing until the first change', () => {
    seed('{"state": {"appTheme": "light"');
    const store = createPreferencesStore();
    expect(store.getState().appTheme).toBe('dark');
    expect(localStorage.getItem(KEY)).toBe('{"state": {"appTheme": "light"');
    store.getState().setAppTheme('light');
    expect(stored()).toMatchObject({ state: { appTheme: 'light' }, version: 0 });
  });

  it('works in memory when storage refuses access', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    const warn = vi.spyOn(console, 'warn');
    const error = vi.spyOn(console, 'error');
    try {
      const store = createPreferencesStore();
      store.getState().setAppZoom(1.2);
      expect(store.getState().appZoom).toBe(1.2);
      expect(warn).not.toHaveBeenCalled();
      expect(error).not.toHaveBeenCalled();
    } finally {
      vi.restoreAllMocks();
    }
  });
});

describe('preference actions', () => {
  it('write every change back', () => {
    const store = createPreferencesStore();
    const s = () => store.getState();
    s().setAgeDisplayMode('kazoedoshi');
    s().setAishoLayoutId('romance');
    s().setPdfTheme('mystic-purple');
    s().setOutputEnabled('keyPersons', false);
    s().setPrintPageEnabled('koyomi', true);
    s().setPrintSectionEnabled('tekishoku', false);
    expect(stored().state).toMatchObject({
      ageDisplayMode: 'kazoedoshi',
      aishoLayoutId: 'romance',
      pdfTheme: 'mystic-purple',
      outputSettings: { keyPersons: false, basicPersonality: true },
      printPages: { koyomi: true, energy: true },
      printSections: { tekishoku: false, honshitsu: true },
    });
    // A later store reads all of it back.
    expect(createPreferencesStore().getState()).toMatchObject(stored().state);
  });

  it.each([
    [0.84, 0.8],
    [1.25, 1.3],
    [1.15, 1.2],
    [1.7, 1.6],
    [0.7999, 0.8],
    [1.1 + 0.1, 1.2],
  ])('setAppZoom(%s) gives %s', (zoom, expected) => {
    const store = createPreferencesStore();
    store.getState().setAppZoom(zoom);
    expect(store.getState().appZoom).toBe(expected);
  });

  it('trims label overrides and removes blank ones', () => {
    const store = createPreferencesStore();
    store.getState().setLabelOverride('nikkan', '  日主 ');
    store.getState().setLabelOverride('star:貫索星', '自立星');
    expect(store.getState().labelOverrides).toEqual({ nikkan: '日主', 'star:貫索星': '自立星' });
    store.getState().setLabelOverride('nikkan', ' \u3000 ');
    expect(store.getState().labelOverrides).toEqual({ 'star:貫索星': '自立星' });
    expect(stored().state.labelOverrides).toEqual({ 'star:貫索星': '自立星' });
    store.getState().resetLabelOverrides();
    expect(store.getState().labelOverrides).toEqual({});
  });

  it.each([
    ['two blank paragraphs', ['', '  \n'], undefined],
    ['full-width spaces only', ['\u3000'], undefined],
    ['trailing white space', ['本文です。  \n', '  二段落目\u3000'], ['本文です。', '  二段落目']],
    ['a blank paragraph among text', ['一段落目', ' '], ['一段落目', '']],
  ])('saveCustomText with %s', (_, paragraphs, expected) => {
    const store = createPreferencesStore();
    store.getState().saveCustomText('wealthFortune', ['以前の文']);
    store.getState().saveCustomText('wealthFortune', paragraphs);
    expect(store.getState().customTexts.wealthFortune).toEqual(expected);
    expect(hasCustomText('wealthFortune', store.getState().customTexts)).toBe(expected !== undefined);
  });

  it('resetCustomText removes the module’s text', () => {
    const store = createPreferencesStore();
    store.getState().saveCustomText('keyPersons', ['文']);
    store.getState().resetCustomText('keyPersons');
    expect('keyPersons' in store.getState().customTexts).toBe(false);
  });

  it('switches every module at once', () => {
    const store = createPreferencesStore();
    store.getState().setAllOutputs(false);
    expect(enabledModules(store.getState().outputSettings)).toEqual([]);
    store.getState().setAllOutputs(true);
    expect(enabledModules(store.getState().outputSettings)).toEqual([...DIAGNOSIS_MODULE_IDS]);
  });

  it('adds, edits, toggles and removes custom sections', () => {
    const store = createPreferencesStore();
    const content = '  一段落目\n二段落目\n\n';
    const id = store.getState().addCustomSection('kantei', '  仕事運のまとめ \u3000', content);
    const other = store.getState().addCustomSection('sogo', '総合', '本文');
    expect(id).not.toBe(other);
    expect(store.getState().customSections[0]).toEqual({ id, target: 'kantei', title: '仕事運のまとめ', content, isEnabled: true });

    store.getState().updateCustomSection(id, { title: '新しい題', id: 'hijacked' } as Partial<CustomSection>);
    store.getState().toggleCustomSection(other, false);
    expect(store.getState().customSections.map((s) => [s.id, s.title, s.isEnabled])).toEqual([
      [id, '新しい題', true],
      [other, '総合', false],
    ]);
    expect(stored().state.customSections).toEqual(store.getState().customSections);

    store.getState().removeCustomSection(id);
    expect(store.getState().customSections.map((s) => s.id)).toEqual([other]);
  });

  it('falls back to a "cs-" id without random UUIDs', () => {
    vi.stubGlobal('crypto', {});
    const store = createPreferencesStore();
    const id = store.getState().addCustomSection('aisho', '相性', '');
    expect(id).toMatch(/^cs-[0-9a-z]+-[0-9a-z]{1,6}$/);
  });
});

describe('preference helpers', () => {
  it.each([
    [1, 1],
    [0.84, 0.8],
    [0.85, 0.9],
    [1.25, 1.3],
    [1.649, 1.6],
    [3, 1.6],
    [0, 0.8],
    [-2, 0.8],
  ])('clampZoom(%s) is %s', (zoom, expected) => {
    expect(clampZoom(zoom)).toBe(expected);
  });

  it('lists the enabled sections of one target in list order', () => {
    const section = (id: string, target: CustomSection['target'], isEnabled: boolean): CustomSection => ({
      id,
      target,
      title: id,
      content: '',
      isEnabled,
    });
    const list = [
      section('a', 'kantei', true),
      section('b', 'sogo', true),
      section('c', 'kantei', false),
      section('d', 'kantei', true),
    ];
    expect(enabledSections(list, 'kantei').map((s) => s.id)).toEqual(['a', 'd']);
    expect(enabledSections(list, 'aisho')).toEqual([]);
  });

  it.each([
    ['default', 'default'],
    ['mystic-purple', 'mystic-purple'],
    ['romantic-pink', 'romantic-pink'],
    ['ocean-blue', 'default'],
    ['', 'default'],
  ])('effectivePdfTheme(%s) is %s', (id, expected) => {
    expect(effectivePdfTheme(id)).toBe(expected);
  });

  it.each([
    [{ m: ['文'] }, true],
    [{ m: ['', ' 文'] }, true],
    [{ m: ['', '\u3000'] }, false],
    [{ m: [] }, false],
    [{}, false],
  ])('hasCustomText for %j is %s', (texts, expected) => {
    expect(hasCustomText('m', texts)).toBe(expected);
  });
});
