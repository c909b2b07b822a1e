// The printed report's colour theme, one round swatch per theme.
import { PDF_THEMES } from '../../report/themes';
import { effectivePdfTheme, usePreferencesStore } from '../../storage/preferencesStore';

export function PdfThemePicker() {
  // A stored id we do not know prints as the default theme, so that swatch shows as chosen.
  const current = effectivePdfTheme(usePreferencesStore((s) => s.pdfTheme));
  const setPdfTheme = usePreferencesStore((s) => s.setPdfTheme);

  return (
    <div role="group" aria-label="PDFテーマ" className="flex items-center gap-2">
      <span className="text-[11px] text-slate-500 dark:text-slate-400">PDFテーマ</span>
      {PDF_THEMES.map((theme) => {
        const chosen = theme.id === current;
        return (
          <button
            key={theme.id}
            type="button"
            aria-label={theme.label}
            title={theme.label}
            aria-pressed={chosen}
            className={`size-6 rounded-full border border-white/60 shadow-sm transition-transform dark:border-slate-900 ${
              chosen ? '[transform:scale(1.1)] ring-2 ring-amber-400 ring-offset-2 ring-offset-stone-50 dark:ring-offset-slate-950' : 'hover:[transform:scale(1.05)]'
            }`}
            style={{ backgroundColor: theme.swatch }}
            onClick={() => setPdfTheme(theme.id)}
          />
        );
      })}
    </div>
  );
}
