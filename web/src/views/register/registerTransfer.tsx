// Where the 名簿 tab's export and import buttons get their behaviour. The table draws the buttons
// and the notice line; this hook supplies what they do. Until it answers, the buttons stay disabled.
import type { ReactNode } from 'react';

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
export function useRegisterTransfer(_notify: (text: string) => void): RegisterTransfer | null {
  return null;
}
