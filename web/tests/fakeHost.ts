import { vi } from 'vitest';
import type { HostEventHandler } from '../src/host/bridge';

export type Handler = (args: Record<string, unknown>, onEvent?: HostEventHandler) => unknown;

/**
 * Installs a stand-in for the desktop host's bridge. Commands without a handler reject the way
 * the real host does: with a plain message string.
 */
export function installFakeHost(handlers: Record<string, Handler>, settings: { supportEmail?: string } = {}) {
  const invoke = vi.fn(async (cmd: string, args: Record<string, unknown> = {}, onEvent?: HostEventHandler) => {
    const handler = handlers[cmd];
    if (!handler) throw `未知のコマンドです: ${cmd}`;
    return handler(args, onEvent);
  });
  window.__VESPERA_HOST__ = { invoke, ...settings };
  return invoke;
}

export const callsOf = (invoke: ReturnType<typeof installFakeHost>, cmd: string) =>
  invoke.mock.calls.filter(([name]) => name === cmd).length;
