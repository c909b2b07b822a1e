// Files the reader saves: the host's save dialog and `save_text_file` inside the desktop program, a
// download outside it.
import { invoke, isDesktop } from './bridge';

const DOWNLOAD_LINK_LIFETIME_MS = 5000;
const BOM = '\uFEFF';

/**
 * Asks where to write `contents` and writes it. True when written, false when the reader cancelled
 * the dialog; a failure of the dialog or of the write rejects with the host's message.
 */
export async function saveTextFile(fileName: string, contents: string, filterName: string, extension: string): Promise<boolean> {
  if (isDesktop()) {
    const path = await invoke<string | null>('plugin:dialog|save', {
      defaultPath: fileName,
      filters: [{ name: filterName, extensions: [extension] }],
    });
    if (typeof path !== 'string' || path === '') return false;
    await invoke('save_text_file', { path, contents });
    return true;
  }
  const url = URL.createObjectURL(new Blob([contents], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  window.setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_LINK_LIFETIME_MS);
  return true;
}

/** A CSV that Excel opens as UTF-8: the byte-order mark goes first. */
export const saveCsvFile = (fileName: string, text: string) => saveTextFile(fileName, BOM + text, 'CSVファイル', 'csv');

const pad2 = (n: number) => String(n).padStart(2, '0');

/** Today's local date as YYYYMMDD, for file names. */
export function dateStamp(now: Date = new Date()): string {
  return `${now.getFullYear()}${pad2(now.getMonth() + 1)}${pad2(now.getDate())}`;
}
