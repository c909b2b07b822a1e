// One short notice at the bottom centre of the screen; a new one replaces the old and restarts
// the clock.
import { useCallback, useEffect, useRef, useState } from 'react';

export const FLASH_DURATION_MS = 4500;

export function useFlashNotice(durationMs = FLASH_DURATION_MS): { notice: string | null; flash(text: string): void } {
  const [notice, setNotice] = useState<string | null>(null);
  const timer = useRef<number | null>(null);

  useEffect(
    () => () => {
      if (timer.current !== null) window.clearTimeout(timer.current);
    },
    [],
  );

  const flash = useCallback(
    (text: string) => {
      if (timer.current !== null) window.clearTimeout(timer.current);
      setNotice(text);
      timer.current = window.setTimeout(() => {
        timer.current = null;
        setNotice(null);
      }, durationMs);
    },
    [durationMs],
  );

  return { notice, flash };
}

export function FlashNotice({ notice }: { notice: string | null }) {
  if (notice === null) return null;
  // Centred with a transform, not the translate property, which the desktop's web engine lacks.
  return (
    <div
      role="status"
      className="fixed bottom-6 left-1/2 z-50 max-w-[min(90vw,36rem)] [transform:translateX(-50%)] rounded-xl bg-slate-900/95 px-5 py-3 text-sm whitespace-pre-line text-slate-100 shadow-xl ring-1 ring-white/10 print:hidden"
    >
      {notice}
    </div>
  );
}
