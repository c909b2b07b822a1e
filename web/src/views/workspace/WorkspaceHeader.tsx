// The top of the screen: product line and the global controls.
import { useChartStore } from '../../storage/chartStore';
import { PdfThemePicker } from './PdfThemePicker';
import { printReadingReport } from './printReadingReport';
import { ThemeToggle } from './ThemeToggle';
import { buttonPrimary } from '../widgets/ui';
import { ZoomControls } from './ZoomControls';

export function WorkspaceHeader({ flash }: { flash(text: string): void }) {
  const hasBundle = useChartStore((s) => s.bundle !== null);

  return (
    <header className="flex flex-wrap items-start justify-between gap-6">
      <div className="flex flex-col gap-1">
        <p className="text-xs tracking-[0.4em] text-amber-600 dark:text-amber-300">VESPERA</p>
        <h1 className="font-serif text-2xl tracking-wider text-slate-900 dark:text-slate-50">算命学 命式鑑定</h1>
        <p className="text-sm text-slate-500 dark:text-slate-400">
          生年月日を入力すると、陰占・陽占・大運・宇宙盤を即時に算出します。
        </p>
      </div>
      <div className="flex flex-col items-end gap-3">
        <div className="flex flex-wrap items-center justify-end gap-3">
          <ZoomControls />
          <ThemeToggle />
          <PdfThemePicker />
        </div>
        <button
          type="button"
          className={buttonPrimary}
          disabled={!hasBundle}
          onClick={() => printReadingReport(useChartStore.getState().bundle, flash)}
        >
          PDF鑑定書を出力
        </button>
      </div>
    </header>
  );
}
