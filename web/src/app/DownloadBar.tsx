// The update download's bar; without a known size it rests at 30 % rather than pretending.
import type { Percentage } from '../host/updater';

export function DownloadBar({ percent }: { percent: Percentage }) {
  return (
    <div
      className="mt-2 h-1.5 overflow-hidden rounded-full bg-slate-700"
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent ?? undefined}
    >
      <div className="h-full bg-amber-400 transition-[width]" style={{ width: `${percent ?? 30}%` }} />
    </div>
  );
}
