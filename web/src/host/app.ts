// Version, support address and relaunch: small host facts and operations that the frame and the
// settings panels share.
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

/** The build's support address, as the host hands it over; null in a plain browser. */
export function supportEmail(): string | null {
  const address = typeof window === 'undefined' ? undefined : window.__VESPERA_HOST__?.supportEmail;
  return typeof address === 'string' && address !== '' ? address : null;
}

export async function relaunch(): Promise<void> {
  if (!isDesktop()) return;
  await invoke('plugin:process|restart');
}
