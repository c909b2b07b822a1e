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
}: ConfirmButtonProps) {
  const [armed, setArmed] = useState(false);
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
      setArmed(false);
      onConfirm();
      return;
    }
    setArmed(true);
    timer.current = window.setTimeout(() => {
      timer.current = null;
      setArmed(false);
    }, timeoutMs);
  };

  return (
    <button type="button" className={armed ? confirmClassName : className} disabled={disabled} title={title} onClick={press}>
      {armed ? confirmLabel : label}
    </button>
  );
}
