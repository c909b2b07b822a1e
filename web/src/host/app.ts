// Version and relaunch: small host operations that the frame and the settings panels share.
import { invoke, isDesktop } from './bridge';

/** The host's version text; null in a plain browser or when the host cannot tell. */
export async function getVersion(): Promise<string | null> {
  if (!isDesktop()) return null;
  try {
    const version = await invoke<unknown>('plugin:app|version');
    return typeof version === 'string' ? version : null;
  } catch {
    return null;
  }
}

export async function relaunch(): Promise<void> {
  if (!isDesktop()) return;
  await invoke('plugin:process|restart');
}
