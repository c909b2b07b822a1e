// Every destructive action takes two presses: the first arms the button, the second acts.
// Left alone, the button disarms itself so a stray later click cannot act.
import { useEffect, useRef, useState } from 'react';
import { buttonDanger, buttonSecondary } from './ui';

export const CONFIRM_TIMEOUT_MS = 4000;

interface ConfirmButtonProps {
  onConfirm(): void;
  label: string;
  confirmLabel?: string;
  className?: string;
  confirmClassName?: string;
  disabled?: boolean;
  title?: string;
  timeoutMs?: number;
  /** What the button acts on; armed for one owner, it shows disarmed for another (a reused table row). */
  owner?: unknown;
}

export function ConfirmButton({
  onConfirm,
  label,
  confirmLabel = '本当に実行？（もう一度押す）',
  className = buttonSecondary,
  confirmClassName = buttonDanger,
  disabled = false,
  title,
  timeoutMs = CONFIRM_TIMEOUT_MS,
  owner,
}: ConfirmButtonProps) {
  // Whom it is armed for, or nothing.
  const [armedFor, setArmedFor] = useState<{ owner: unknown } | null>(null);
  const armed = armedFor !== null && armedFor.owner === owner;
  const timer = useRef<number | null>(null);

  const cancelTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => cancelTimer, []);

  const press = () => {
    if (disabled) return;
    cancelTimer();
    if (armed) {
      setArmedFor(null);
      onConfirm();
      return;
    }
    setArmedFor({ owner });
    timer.current = window.setTimeout(() => {
      timer.current = null;
      setArmedFor(null);
    }, timeoutMs);
  };

  return (
    <button type="button" className={armed ? confirmClassName : className} disabled={disabled} title={title} onClick={press}>
      {armed ? confirmLabel : label}
    </button>
  );
}
