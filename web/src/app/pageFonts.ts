// The page's own Noto faces (one file each for the program's words). The first render waits for
// them, so the workspace is laid out once in its own faces instead of first in system fallbacks,
// character by character, and again as each face arrives.
import { scheduleFontSlices } from './fontSlices';

const FACES = ['1em "Noto Sans JP"', '1em "Noto Serif JP"'];

export function loadPageFonts(): Promise<void> {
  const fonts = typeof document === 'undefined' ? undefined : document.fonts;
  if (!fonts?.load) return Promise.resolve();
  return Promise.all(FACES.map((face) => fonts.load(face, 'あ'))).then(
    () => void performance.mark?.('vespera-page-fonts'),
    () => undefined, // a face that fails to load leaves the fallback fonts, as before
  );
}

/** The package's range slices, for characters outside the page's files (a client's rare kanji). */
export function registerFontSlicesWhenIdle(): void {
  scheduleFontSlices(() => import('../fonts/generated/slices.css'));
}
