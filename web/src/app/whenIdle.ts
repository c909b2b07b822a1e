// Work that should not compete with typing and drawing waits for an idle moment of the page.

export interface IdleOptions {
  /** Run by then even on a page that never goes idle. */
  timeout?: number;
  /**
   * Where the web engine has no idle callbacks: the delay after which the work runs anyway (0: at
   * once). Without it the work is skipped there, for work that only prepares what would otherwise be
   * done on demand.
   */
  fallbackMs?: number;
}

/** Runs `run` once the page is idle; returns the cancel. */
export function whenIdle(run: (deadline?: IdleDeadline) => void, { timeout, fallbackMs }: IdleOptions = {}): () => void {
  // Looked up on each call: a page, or a test, may provide them after this module loaded.
  if (typeof globalThis.requestIdleCallback === 'function') {
    const handle = globalThis.requestIdleCallback(run, timeout === undefined ? undefined : { timeout });
    return () => globalThis.cancelIdleCallback(handle);
  }
  if (fallbackMs === undefined) return () => {};
  if (fallbackMs === 0) {
    run();
    return () => {};
  }
  const timer = globalThis.setTimeout(() => run(), fallbackMs);
  return () => globalThis.clearTimeout(timer);
}
