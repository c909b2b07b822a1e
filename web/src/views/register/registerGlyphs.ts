// Clients' names and memos use characters beyond the page's own font files. The font slice holding
// such a character loads the first time one is drawn, and its arrival lays the whole page out again
// (tens of ms) just after the 名簿 tab opens, a sort or a scroll. The register's characters are asked
// for in idle time instead, as soon as the register is known.
import { fontSlicesRegistered } from '../../app/fontSlices';
import type { CustomerRecord } from '../../storage/customerRecord';

// The table and the cards draw names and memos in the page's sans face (every slice is weight 400).
const FACE = '1em "Noto Sans JP"';

/** What has been asked for already: characters, and records whose characters were gathered. */
export interface AskedGlyphs {
  characters: Set<string>;
  records: WeakSet<CustomerRecord>;
}

const asked: AskedGlyphs = { characters: new Set(), records: new WeakSet() };

/**
 * The characters of the records' names and memos not asked for yet, each once (a character beyond
 * the basic plane stays whole); marks them and the records as asked.
 */
export function unaskedCharacters(records: readonly CustomerRecord[], seen: AskedGlyphs): string {
  let text = '';
  for (const record of records) {
    if (seen.records.has(record)) continue;
    seen.records.add(record);
    for (const field of [record.name, record.memo ?? ''])
      for (const character of field)
        if (!seen.characters.has(character)) {
          seen.characters.add(character);
          text += character;
        }
  }
  return text;
}

type FontLoader = Pick<FontFaceSet, 'load'>;

/** Asks in idle time for the font slices the register's names and memos need. Returns the cancel. */
export function prepareRegisterGlyphs(
  records: readonly CustomerRecord[],
  fonts: FontLoader | undefined = typeof document === 'undefined' ? undefined : document.fonts,
  seen: AskedGlyphs = asked,
): () => void {
  if (!fonts?.load || typeof requestIdleCallback === 'undefined') return () => {};
  const handle = requestIdleCallback(() => {
    const text = unaskedCharacters(records, seen);
    if (text === '') return;
    // The slices are registered at the first idle moment anyway; a character they lack keeps the
    // fallback font, as it would when drawn.
    void fontSlicesRegistered()
      .then(() => fonts.load(FACE, text))
      .catch(() => undefined);
  });
  return () => cancelIdleCallback(handle);
}
