// Accent colours of the current month and day, following the report's colour theme.
import { effectivePdfTheme, type PdfThemeId } from '../../storage/preferencesStore';

export interface Accent {
  ring: string;
  badge: string;
  text: string;
}

const ACCENTS: Record<PdfThemeId, Accent> = {
  default: {
    ring: 'ring-2 ring-amber-400 dark:ring-amber-400',
    badge: 'bg-amber-500 text-white',
    text: 'text-amber-700 dark:text-amber-300',
  },
  'mystic-purple': {
    ring: 'ring-2 ring-violet-500 dark:ring-violet-400',
    badge: 'bg-violet-600 text-white',
    text: 'text-violet-700 dark:text-violet-300',
  },
  'romantic-pink': {
    ring: 'ring-2 ring-pink-500 dark:ring-pink-400',
    badge: 'bg-pink-600 text-white',
    text: 'text-pink-700 dark:text-pink-300',
  },
};

/** A stored id this version does not know (an older or hand-edited file) reads as the default. */
export const accentFor = (pdfTheme: string): Accent => ACCENTS[effectivePdfTheme(pdfTheme)];
