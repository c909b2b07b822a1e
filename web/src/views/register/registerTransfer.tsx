// Where the 名簿 tab's export and import buttons get their behaviour. The table draws the buttons
// and the notice line; this hook supplies what they do.
import { useRef, type ReactNode } from 'react';
import { ImportConfirmBar } from './ImportConfirmBar';
import { useRegisterFiles } from './useRegisterFiles';

export interface RegisterTransfer {
  exportCsv(): void;
  backup(): void;
  /** Opens the file chooser and, once a file is read, shows the confirmation bar. */
  chooseImport(): void;
  /** An import is running. */
  busy: boolean;
  /** The confirmation bar of an import waiting for the reader, or nothing. */
  pending: ReactNode;
}

/** `notify` shows a line in the table's notice area for a few seconds. */
export function useRegisterTransfer(notify: (text: string) => void): RegisterTransfer | null {
  const files = useRegisterFiles(notify);
  const chooser = useRef<HTMLInputElement>(null);
  return {
    exportCsv: () => void files.exportCsv(),
    backup: () => void files.exportBackup(),
    chooseImport: () => chooser.current?.click(),
    busy: files.busy,
    // The chooser lives with the bar, so the tab mounts both by placing `pending`.
    pending: (
      <>
        <input
          ref={chooser}
          type="file"
          accept=".csv,.json"
          className="hidden"
          aria-label="取り込むファイル"
          onChange={files.onFileChosen}
        />
        <ImportConfirmBar files={files} />
      </>
    ),
  };
}
