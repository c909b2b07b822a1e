// The page keeps a few of the engine's facts as plain values; each must still be the engine's answer.
import { describe, expect, it } from 'vitest';
import {
  BRANCHES,
  computeBundle,
  fortuneModules,
  schoolRegistry,
  STEMS,
  symbolTables,
  tones,
  type ChartInput,
} from '../src/engine';
import { DEFAULT_SCHOOL_ID, FIRST_YEAR, LAST_YEAR, TONES } from '../src/engine/copies';
import { AISHO_LAYOUTS } from '../src/views/aisho/layouts';
import { PDF_THEMES } from '../src/report/themes';
import { AISHO_LAYOUT_IDS, DIAGNOSIS_MODULE_IDS, PDF_THEME_IDS } from '../src/storage/preferencesStore';

const birth = (year: number, month: number, day: number): ChartInput => ({
  date: { year, month, day },
  time: { hour: 12, minute: 0 },
  gender: 'female',
  name: '',
});

describe('facts copied from the engine', () => {
  // The calendar's own edges are checked in koyomiTab.test.tsx.
  it.each([
    [FIRST_YEAR, 1, 1],
    [LAST_YEAR, 12, 31],
  ])('a birth on %i-%i-%i, the edge of the form’s year field, is charted', (year, month, day) => {
    expect(computeBundle(birth(year, month, day), DEFAULT_SCHOOL_ID, {}, 'standard', 2020).error).toBeNull();
  });

  it.each([
    ['the diagnosis modules', () => [...DIAGNOSIS_MODULE_IDS], () => fortuneModules().map((m) => m.id)],
    ['the tones', () => [...TONES], () => tones().map((t) => t.id)],
    ['the default school, first in the registry', () => DEFAULT_SCHOOL_ID, () => schoolRegistry()[0]!.id],
    ['the stem characters', () => [...STEMS], () => symbolTables().stems.map((s) => s.name)],
    ['the branch characters', () => [...BRANCHES], () => symbolTables().branches.map((b) => b.name)],
  ])('%s', (_, copy, engine) => {
    expect(copy()).toEqual(engine());
  });
});

describe('lists the page keeps twice', () => {
  it.each([
    ['compatibility layouts', [...AISHO_LAYOUT_IDS], AISHO_LAYOUTS.map((layout) => layout.id)],
    ['report themes', [...PDF_THEME_IDS], PDF_THEMES.map((theme) => theme.id)],
  ])('the stored ids of the %s are the ids offered', (_, stored, offered) => {
    expect(stored).toEqual(offered);
  });
});
