// Update check and install through the host, with the download turned into percentages.
import { invoke, isDesktop } from './bridge';

/** An integer percentage 0–100, or null while the download size is unknown. */
export type Percentage = number | null;

export type UpdateEvent =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data?: { chunkLength?: number } }
  | { event: 'Finished'; data?: unknown };

export type UpdateCheck =
  | { kind: 'unsupported' }
  | { kind: 'latest' }
  | { kind: 'offline' }
  | {
      kind: 'available';
      version: string;
      notes: string;
      install(onProgress: (percent: Percentage) => void): Promise<void>;
    };

interface UpdateHandle {
  version?: unknown;
  body?: unknown;
}

/**
 * Turns download events into percentages. 100 is kept for Finished: the installer is only
 * fetched, verified and started then, however the chunk sizes add up before.
 */
export function createProgressCounter(): (event: UpdateEvent) => Percentage | undefined {
  let total: number | null = null;
  let downloaded = 0;
  return (event) => {
    switch (event?.event) {
      case 'Started': {
        const length = event.data?.contentLength;
        total = typeof length === 'number' && Number.isFinite(length) && length > 0 ? length : null;
        downloaded = 0;
        return total === null ? null : 0;
      }
      case 'Progress':
        downloaded += Number(event.data?.chunkLength) || 0;
        return total === null ? null : Math.min(99, Math.round((downloaded / total) * 100));
      case 'Finished':
        return 100;
      default:
        return undefined;
    }
  };
}

export async function checkForUpdate(): Promise<UpdateCheck> {
  if (!isDesktop()) return { kind: 'unsupported' };
  let handle: UpdateHandle | null;
  try {
    handle = await invoke<UpdateHandle | null>('plugin:updater|check');
  } catch {
    return { kind: 'offline' };
  }
  if (handle == null) return { kind: 'latest' };
  return {
    kind: 'available',
    version: String(handle.version ?? ''),
    notes: typeof handle.body === 'string' ? handle.body : '',
    async install(onProgress) {
      const count = createProgressCounter();
      await invoke('plugin:updater|download_and_install', { handle }, (event) => {
        const percent = count(event as UpdateEvent);
        if (percent !== undefined) onProgress(percent);
      });
    },
  };
}
