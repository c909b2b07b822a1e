// Screen zoom in tenths; the store clamps to 80–160 %, so the buttons need no bounds of their own.
import { usePreferencesStore } from '../../storage/preferencesStore';

const step = 'px-2.5 py-1 text-sm text-slate-600 hover:bg-stone-100 dark:text-slate-300 dark:hover:bg-slate-800';

export function ZoomControls() {
  const zoom = usePreferencesStore((s) => s.appZoom);
  const setAppZoom = usePreferencesStore((s) => s.setAppZoom);

  return (
    <div
      role="group"
      aria-label="画面の表示倍率"
      className="flex items-center overflow-hidden rounded-lg border border-stone-300 bg-white dark:border-slate-700 dark:bg-slate-900"
    >
      <button type="button" className={step} aria-label="画面を縮小" title="画面を縮小" onClick={() => setAppZoom(zoom - 0.1)}>
        −
      </button>
      <button
        type="button"
        className="min-w-14 border-x border-stone-300 px-2 py-1 text-xs tabular-nums text-slate-700 hover:bg-stone-100 dark:border-slate-700 dark:text-slate-200 dark:hover:bg-slate-800"
        aria-label="ズームを100%に戻す"
        title="ズームを100%に戻す"
        onClick={() => setAppZoom(1)}
      >
        {`${Math.round(zoom * 100)}%`}
      </button>
      <button type="button" className={step} aria-label="画面を拡大" title="画面を拡大" onClick={() => setAppZoom(zoom + 0.1)}>
        ＋
      </button>
    </div>
  );
}
