// The native window's title: printing names the window after the report so the saved PDF gets
// the client's name, and puts the product title back afterwards.
import { invoke, isDesktop } from './bridge';

export const APP_WINDOW_TITLE = 'VESPERA';

export async function setWindowTitle(title: string): Promise<void> {
  if (!isDesktop()) return;
  await invoke('plugin:window|set_title', { title });
}
