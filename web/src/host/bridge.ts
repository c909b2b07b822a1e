// The desktop host's bridge object; its presence is how the page knows it runs inside the host.

export type HostEventHandler = (event: unknown) => void;

export interface VesperaHost {
  invoke(cmd: string, args?: Record<string, unknown>, onEvent?: HostEventHandler): Promise<unknown>;
  /** The support address the host was built with. */
  readonly supportEmail?: string;
}

declare global {
  interface Window {
    __VESPERA_HOST__?: VesperaHost;
  }
}

/** A failed host command; the message is the host's own text. */
export class HostError extends Error {
  override name = 'HostError';
}

function host(): VesperaHost | undefined {
  return typeof window === 'undefined' ? undefined : window.__VESPERA_HOST__;
}

export function isDesktop(): boolean {
  return host() != null;
}

/** Runs a host command by its wire name; rejects with HostError carrying the host's message. */
export async function invoke<T>(cmd: string, args: Record<string, unknown> = {}, onEvent?: HostEventHandler): Promise<T> {
  const bridge = host();
  if (!bridge) throw new HostError('デスクトップアプリの外では利用できません');
  try {
    return (await bridge.invoke(cmd, args, onEvent)) as T;
  } catch (failure) {
    if (failure instanceof Error) throw failure;
    throw new HostError(String(failure));
  }
}
