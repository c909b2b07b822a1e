// Printing the reading report. The document and the window carry the client's name while the
// print dialog is open, because the saved PDF is named after them.
import type { ChartBundle } from '../../engine';
import { APP_WINDOW_TITLE, setWindowTitle } from '../../host/window';
import { endReportPrint, startReportPrint } from '../../report/reportStore';

export const NO_CHART_MESSAGE =
  '顧客データが選択されていないか、命式データがまだ読み込まれていません。生年月日を入力してから印刷してください。';
export const PRINT_DELAY_MS = 300;
export const RESTORE_DELAY_MS = 1000;

export function printTitle(name: string): string {
  return `${name.trim() || 'お客様'}様_算命学鑑定書`;
}

/** A title the host cannot set is not worth losing the print for. */
export function setWindowTitleOrLog(title: string): void {
  setWindowTitle(title).catch((error: unknown) => {
    console.error('ウィンドウのタイトルを変更できませんでした:', error);
  });
}

export function printReadingReport(bundle: ChartBundle | null, flash: (text: string) => void): void {
  if (!bundle?.meishiki) {
    flash(NO_CHART_MESSAGE);
    return;
  }
  // The hidden report may still be catching up with the last keystroke, or with a new day.
  startReportPrint();
  const title = printTitle(bundle.meishiki.input.name);
  const previousTitle = document.title;
  document.title = title;
  setWindowTitleOrLog(title);
  // The pause lets the title reach the native window before the dialog takes the page.
  window.setTimeout(() => {
    try {
      window.print();
    } finally {
      window.setTimeout(() => {
        document.title = previousTitle;
        setWindowTitleOrLog(APP_WINDOW_TITLE);
        endReportPrint();
      }, RESTORE_DELAY_MS);
    }
  }, PRINT_DELAY_MS);
}
