// The printed report's colour themes, as the header's picker offers them.
import type { PdfThemeId } from '../storage/preferencesStore';

export interface PdfTheme {
  id: PdfThemeId;
  label: string;
  swatch: string;
}

export const PDF_THEMES: readonly PdfTheme[] = [
  { id: 'default', label: 'ラグジュアリー・ゴールド', swatch: '#b45309' },
  { id: 'mystic-purple', label: 'ミスティック・パープル', swatch: '#1e2a5e' },
  { id: 'romantic-pink', label: 'ロマンティック・ピンク', swatch: '#db2777' },
];
