// The import's confirmation: how many clients are new, how many replace registered ones, how many
// rows were skipped; nothing is stored before the reader confirms.
import { buttonPrimary, buttonSecondary } from '../widgets/ui';
import type { RegisterFiles } from './useRegisterFiles';

export function ImportConfirmBar({ files }: { files: RegisterFiles }) {
  if (files.confirmation === null) return null;
  return (
    <div
      role="alertdialog"
      aria-label="取り込みの確認"
      className="flex flex-wrap items-center gap-3 rounded-xl border border-amber-300 bg-amber-50 px-4 py-3 text-sm text-amber-900 dark:border-amber-500/40 dark:bg-amber-400/10 dark:text-amber-100"
    >
      <p className="min-w-0 flex-1">{files.confirmation}</p>
      <button type="button" className={buttonPrimary} disabled={files.busy} onClick={() => void files.confirmImport()}>
        取り込みを実行
      </button>
      <button type="button" className={buttonSecondary} disabled={files.busy} onClick={files.cancelImport}>
        キャンセル
      </button>
    </div>
  );
}
