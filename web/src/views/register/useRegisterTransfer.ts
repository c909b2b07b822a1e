// The register tab's file operations: CSV and backup export, and the import with its confirmation.
// The tab draws the buttons and the notice line; this holds the behaviour and every message.
import { useCallback, useState, type ChangeEvent } from 'react';
import { useRegisterStore } from '../../storage/registerStore';
import {
  confirmationText,
  IMPORT_FAILED,
  nothingToImport,
  planImport,
  readImportFile,
  runImport,
  type PendingImport,
} from '../../storage/transfer/registerImport';
import { readFileText } from '../../storage/transfer/readFileText';
import { exportRegisterBackup, exportRegisterCsv, loadedRecords, registerImportTarget } from '../../storage/transfer/storeActions';
import { useStillMounted } from '../widgets/useStillMounted';

export const EXPORT_FAILED = '書き出しに失敗しました: ';

const failureText = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

export interface RegisterTransfer {
  busy: boolean;
  /** Both exports: not while busy, and not while the register is empty or still loading. */
  canExport: boolean;
  exportCsv(): Promise<void>;
  exportBackup(): Promise<void>;
  /** Reads a chosen .csv or .json file and, when it holds clients, opens the confirmation. */
  importFile(file: File): Promise<void>;
  /** For the hidden file chooser: reads the file and resets the chooser so the same file can be chosen again. */
  onFileChosen(event: ChangeEvent<HTMLInputElement>): void;
  /** The confirmation bar's text while an import waits for the reader. */
  confirmation: string | null;
  confirmImport(): Promise<void>;
  cancelImport(): void;
}

export function useRegisterTransfer(notify: (text: string) => void): RegisterTransfer {
  const [busy, setBusy] = useState(false);
  const [pending, setPending] = useState<PendingImport | null>(null);
  const canExport = useRegisterStore((s) => s.status === 'ready' && s.records.length > 0) && !busy;
  const stillMounted = useStillMounted();
  const tell = useCallback((text: string) => stillMounted() && notify(text), [notify, stillMounted]);
  const idle = () => stillMounted() && setBusy(false);

  const exporting = (run: () => Promise<string | null>) => async () => {
    setBusy(true);
    try {
      const notice = await run();
      if (notice !== null) tell(notice);
    } catch (failure) {
      tell(EXPORT_FAILED + failureText(failure));
    } finally {
      idle();
    }
  };

  const importFile = async (file: File) => {
    setBusy(true);
    setPending(null);
    try {
      const read = readImportFile(file.name, await readFileText(file));
      if (read.records.length === 0) {
        tell(nothingToImport(read.messages));
        return;
      }
      const registered = await loadedRecords();
      if (stillMounted()) setPending(planImport(read, registered.map((r) => r.id)));
    } catch (failure) {
      tell(IMPORT_FAILED + failureText(failure));
    } finally {
      idle();
    }
  };

  const confirmImport = async () => {
    if (!pending) return;
    setBusy(true);
    try {
      tell((await runImport(pending, registerImportTarget)).notice);
    } catch (failure) {
      tell(IMPORT_FAILED + failureText(failure));
    } finally {
      if (stillMounted()) setPending(null);
      idle();
    }
  };

  return {
    busy,
    canExport,
    exportCsv: exporting(exportRegisterCsv),
    exportBackup: exporting(exportRegisterBackup),
    importFile,
    onFileChosen(event) {
      const file = event.target.files?.[0];
      event.target.value = '';
      if (file) void importFile(file);
    },
    confirmation: pending ? confirmationText(pending) : null,
    confirmImport,
    cancelImport: () => setPending(null),
  };
}
