// Writes a text file where the reader chooses: the host's save dialog and its own save command in
// the desktop program, a download in a plain browser.
import { invoke, isDesktop } from '../../host/bridge';

export const DOWNLOAD_LINK_LIFETIME_MS = 5000;

/** True when written, false when the reader cancelled the dialog; a failed write rejects. */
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
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_LINK_LIFETIME_MS);
  return true;
}
