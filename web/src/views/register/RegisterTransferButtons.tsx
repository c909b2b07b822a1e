// The register tab's three file buttons and the import's confirmation bar, ready to mount in the
// tab's toolbar and under it.
import { useRef } from 'react';
import { buttonPrimary, buttonSecondary } from '../widgets/ui';
import type { RegisterTransfer } from './useRegisterTransfer';

export function RegisterTransferButtons({ transfer }: { transfer: RegisterTransfer }) {
  const chooser = useRef<HTMLInputElement>(null);
  return (
    <>
      <button
        type="button"
        className={buttonSecondary}
        title="Excelで開けるCSVファイルに書き出します"
        disabled={!transfer.canExport}
        onClick={() => void transfer.exportCsv()}
      >
        CSV書き出し
      </button>
      <button
        type="button"
        className={buttonSecondary}
        title="全項目を無劣化で保存するJSONバックアップ（復元用の正本）"
        disabled={!transfer.canExport}
        onClick={() => void transfer.exportBackup()}
      >
        バックアップ
      </button>
      <button
        type="button"
        className={buttonSecondary}
        title="CSV / JSONバックアップを取り込みます（既存IDは上書き）"
        disabled={transfer.busy}
        onClick={() => chooser.current?.click()}
      >
        {transfer.busy ? '取込中…' : '取り込み'}
      </button>
      <input
        ref={chooser}
        type="file"
        accept=".csv,.json"
        className="hidden"
        aria-label="取り込むファイル"
        onChange={transfer.onFileChosen}
      />
    </>
  );
}

export function ImportConfirmBar({ transfer }: { transfer: RegisterTransfer }) {
  if (transfer.confirmation === null) return null;
  return (
    <div
      role="alertdialog"
      aria-label="取り込みの確認"
      className="flex flex-wrap items-center gap-3 rounded-xl border border-amber-300 bg-amber-50 px-4 py-3 text-sm text-amber-900 dark:border-amber-500/40 dark:bg-amber-400/10 dark:text-amber-100"
    >
      <p className="min-w-0 flex-1">{transfer.confirmation}</p>
      <button type="button" className={buttonPrimary} disabled={transfer.busy} onClick={() => void transfer.confirmImport()}>
        取り込みを実行
      </button>
      <button type="button" className={buttonSecondary} disabled={transfer.busy} onClick={transfer.cancelImport}>
        キャンセル
      </button>
    </div>
  );
}
