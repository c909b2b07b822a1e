// The hundred-year table's age column is cached by the civil year's distance from the solar birth
// year; it must read exactly as the column asked of the engine with the real years.
import { describe, expect, it } from 'vitest';
import type { AgeDisplayMode } from '../../src/engine';
import { ageTexts } from '../../src/views/fortune/ages';
import { ageColumn } from '../../src/views/fortune/HyakunenView';

const column = (civilBirthYear: number, setsunen: number, mode: AgeDisplayMode) =>
  ageTexts(Array.from({ length: 101 }, (_, age) => setsunen + age), civilBirthYear, setsunen, mode);

describe('age column of the hundred-year table', () => {
  it.each([
    // Born after the solar year began, before it (civil year one later), and the edges of the calendar.
    [1990, 1990, 'man-nenrei'],
    [1991, 1990, 'man-nenrei'],
    [1991, 1990, 'kazoedoshi'],
    [1990, 1990, 'setsuiri'],
    [1991, 1990, 'setsuiri'],
    [1897, 1896, 'kazoedoshi'],
    [2068, 2068, 'man-nenrei'],
  ] as const)('civil %i, solar %i, %s', (civil, solar, mode) => {
    const cached = ageColumn(civil - solar, mode);
    expect(cached).toEqual(column(civil, solar, mode));
    // The case the cache exists for: another chart with the same distance shares the column.
    expect(cached).toEqual(column(civil + 37, solar + 37, mode));
  });
});
