// Writes the reading on screen to a plain-text file the reader chooses.
import { useState } from 'react';
import { buttonSecondary } from '../widgets/ui';
import { readingFileName, readingPlainText, type ReadingDocument } from './readingText';
import { saveTextFile } from '../../host/files';

export const EXPORT_DONE = '鑑定文をテキストファイルに書き出しました';
export const exportFailed = (failure: unknown) =>
  `書き出しに失敗しました: ${failure instanceof Error && failure.message ? failure.message : '処理中にエラーが発生しました'}`;

type Outcome = { ok: boolean; text: string } | null;

export function ReadingExportButton({ document: doc }: { document: () => ReadingDocument }) {
  const [busy, setBusy] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);

  const run = async () => {
    setBusy(true);
    setOutcome(null);
    try {
      const current = doc();
      const written = await saveTextFile(readingFileName(current.clientName), readingPlainText(current), 'テキストファイル', 'txt');
      if (written) setOutcome({ ok: true, text: EXPORT_DONE });
    } catch (failure) {
      setOutcome({ ok: false, text: exportFailed(failure) });
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="flex flex-wrap items-center gap-2">
      {outcome && (
        <span
          role={outcome.ok ? 'status' : 'alert'}
          className={`text-xs ${outcome.ok ? 'text-emerald-700 dark:text-emerald-300' : 'text-rose-600 dark:text-rose-300'}`}
        >
          {outcome.text}
        </span>
      )}
      <button type="button" className={`${buttonSecondary} px-2.5 py-1 text-xs`} disabled={busy} onClick={() => void run()}>
        テキストで書き出す
      </button>
    </div>
  );
}
