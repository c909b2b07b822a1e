// While a compatibility report is being printed, the workspace gives way to the report on a
// white page, with a way back that is never printed.
import { APP_WINDOW_TITLE } from '../../host/window';
import { useWorkspaceStore, type AishoPrintPayload } from '../../storage/workspaceStore';
import { setWindowTitleOrLog } from './printReadingReport';
import { CompatibilityReportPage } from '../aisho/CompatibilityReportPage';

export function AishoPrintFrame({ payload }: { payload: AishoPrintPayload }) {
  const back = () => {
    document.title = payload.originalDocTitle;
    setWindowTitleOrLog(APP_WINDOW_TITLE);
    useWorkspaceStore.getState().leaveAishoPrint();
  };

  return (
    <div className="min-h-screen bg-white text-slate-900">
      <div className="sticky top-0 z-10 flex flex-wrap items-center gap-4 border-b border-stone-200 bg-stone-50 px-6 py-3 text-sm print:hidden">
        <button
          type="button"
          className="rounded-lg border border-stone-300 bg-white px-3 py-1.5 text-slate-700 hover:bg-stone-100"
          onClick={back}
        >
          ← 鑑定画面に戻る
        </button>
        <p className="text-xs leading-relaxed text-slate-600">
          {'印刷ダイアログで「PDFとして保存」まで完了してから戻ってください（下に表示されているのが出力される内容です）。'}
          {'もう一度出力するには '}
          <kbd className="rounded border border-stone-300 bg-white px-1 font-sans">⌘P</kbd>
          {' でも印刷できます。'}
        </p>
      </div>
      <CompatibilityReportPage payload={payload} />
    </div>
  );
}
