import smallTexts from './fixtures/texts.small.json?raw';

/** A small reading-text document the engine accepts: one centre-star text and its gentle overlay. */
export const SMALL_TEXTS: string = smallTexts;
export const STANDARD_CENTER_TEXT = '龍高星の標準の鑑定文（試験用）。';
export const GENTLE_CENTER_TEXT = '龍高星のやさしい鑑定文（試験用）。';
