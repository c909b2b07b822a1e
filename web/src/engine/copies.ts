// Facts the engine owns that the page needs as plain values: field limits, fixed wording, and
// choices read before the engine loads. tests/engineCopies.test.ts checks each against the engine.
import type { Tone } from './types';

/** The civil years the engine's calendar covers, first and last. */
export const FIRST_YEAR = 1897;
export const LAST_YEAR = 2068;
/** "1897–2068", as the form, the footer and the report state the range. */
export const YEAR_RANGE = `${FIRST_YEAR}–${LAST_YEAR}`;

/** The engine's default school, listed first in its registry. */
export const DEFAULT_SCHOOL_ID = 'takao-standard';

/** The reading tones, in the engine's order; the first is the standard one. */
export const TONES = ['standard', 'assertive', 'gentle'] as const satisfies readonly Tone[];
