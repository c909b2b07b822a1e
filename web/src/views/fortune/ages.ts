// The age column: the engine's displayAge by the reader's basis, never below zero.
import { displayAges, type AgeDisplayMode } from '../../engine';
import { AGE_BASES } from '../settings/AgeBasisSelector';

/** A basis this version does not know is stated as 満年齢, as the settings control shows it. */
export const ageBasisOf = (stored: string): AgeDisplayMode =>
  AGE_BASES.find((basis) => basis.id === stored)?.id ?? 'man-nenrei';

export const ageBasisLabel = (mode: AgeDisplayMode) => AGE_BASES.find((basis) => basis.id === mode)!.label;

/**
 * "35歳" per year, or "—" for a year before the birth year of the basis (the civil year for
 * 満年齢 and 数え年, the solar year for 節入り基準): a reader never sees a negative age, nor a
 * 数え年 of 0 before the birth.
 */
export function ageTexts(years: number[], civilBirthYear: number, setsunen: number, mode: AgeDisplayMode): string[] {
  const bornIn = mode === 'setsuiri' ? setsunen : civilBirthYear;
  const ages = displayAges(years, civilBirthYear, setsunen, mode);
  return years.map((year, i) => (year < bornIn ? '—' : `${ages[i]}歳`));
}
