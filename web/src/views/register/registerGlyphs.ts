// Clients' names and memos use characters beyond the page's own font files. The font slice holding
// such a character loads the first time one is drawn, and its arrival lays the whole page out again
// (tens of ms) just after the 名簿 tab opens, a sort or a scroll. The register's characters are asked
// for in idle time instead, as soon as the register is known.
import { fontSlicesRegistered } from '../../app/fontSlices';
import { whenIdle } from '../../app/whenIdle';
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

// The text styles of the table's rows. The first text drawn in a style new to the page makes the web
// engine set up each font slice in it, asking the system's font service as it goes (≈ 20 ms when
// the 名簿 tab first opens).
const ROW_TEXT_STYLES = ['text-sm', 'text-sm font-medium', 'text-sm tabular-nums', 'text-sm font-serif', 'text-xs', 'text-xs font-medium'];

/** A box out of sight for warming the register's code, styles and fonts; the caller adds and removes it. */
export function hiddenBox(width: string): HTMLDivElement {
  const box = document.createElement('div');
  box.setAttribute('aria-hidden', 'true');
  // Contained and out of the flow, so laying it out leaves the page alone.
  box.style.cssText = `position:absolute;top:0;left:0;width:${width};visibility:hidden;contain:layout paint;pointer-events:none`;
  return box;
}

/** Lays the text out once, hidden, in each of the rows' text styles, and takes it away again. */
export function warmRowTextStyles(text: string): void {
  const box = hiddenBox('40rem');
  for (const style of ROW_TEXT_STYLES) {
    const line = document.createElement('p');
    line.className = style;
    line.textContent = `${text}0123456789/:—…`;
    if (style === 'text-sm') line.append(Object.assign(document.createElement('small'), { textContent: text }));
    box.append(line);
  }
  document.body.append(box);
  void box.offsetHeight;
  box.remove();
}

/** Asks in idle time for the font slices the register's names and memos need. Returns the cancel. */
export function prepareRegisterGlyphs(
  records: readonly CustomerRecord[],
  fonts: FontLoader | undefined = typeof document === 'undefined' ? undefined : document.fonts,
  seen: AskedGlyphs = asked,
): () => void {
  if (!fonts?.load) return () => {};
  return whenIdle(() => {
    const text = unaskedCharacters(records, seen);
    if (text === '') return;
    // The slices are registered at the first idle moment anyway; a character they lack keeps the
    // fallback font, as it would when drawn.
    void fontSlicesRegistered()
      .then(() => fonts.load(FACE, text))
      .then(() => whenIdle(() => warmRowTextStyles(text)))
      .catch(() => undefined);
  });
}
