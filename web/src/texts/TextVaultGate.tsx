// Holds the application back until the reading texts are installed; outside the desktop host
// it can never open.
import { useCallback, useEffect, useLayoutEffect, useState, type ReactNode } from 'react';
import { useStillMounted } from '../views/widgets/useStillMounted';
import { loadTextVault, vaultInstalled } from './loadTextVault';

type GateStatus = { status: 'loading' } | { status: 'ready' } | { status: 'error'; message: string };

const RETRY_HINT =
  '再試行しても解決しない場合は、アプリの再インストールをお試しいただくか、 設定タブのサポート窓口までご連絡ください。';

const screen = 'flex min-h-screen items-center justify-center bg-slate-950 px-6 text-center';

export function TextVaultGate({ children }: { children: ReactNode }) {
  const [state, setState] = useState<GateStatus>(() =>
    vaultInstalled() ? { status: 'ready' } : { status: 'loading' },
  );
  const stillMounted = useStillMounted();

  const run = useCallback(() => {
    setState({ status: 'loading' });
    void loadTextVault().then((result) => {
      if (!stillMounted()) return;
      setState(result.ok ? { status: 'ready' } : { status: 'error', message: result.message || '原因不明のエラー' });
    });
  }, [stillMounted]);

  useEffect(() => {
    // Installed on an earlier mount: loadTextVault would answer ok at once, so skip the round.
    if (!vaultInstalled()) run();
  }, [run]);

  if (state.status === 'ready') return <>{children}</>;
  if (state.status === 'loading') {
    return (
      <div className={screen}>
        <p className="text-sm text-slate-400">鑑定データを準備しています…</p>
      </div>
    );
  }
  return <GateError message={state.message} onRetry={run} />;
}

function GateError({ message, onRetry }: { message: string; onRetry: () => void }) {
  // The host's PDF printing waits for this mark; an error page is a finished page too. Set during
  // the commit that shows the page, so nothing can see the page without the mark.
  useLayoutEffect(() => {
    document.documentElement.dataset.vesperaReady = 'true';
  }, []);
  return (
    <div className={screen}>
      <div role="alert" className="flex w-full max-w-md flex-col items-center gap-4">
        <h1 className="text-lg font-semibold text-slate-100">鑑定文データを読み込めませんでした</h1>
        <p className="text-sm break-words whitespace-pre-wrap text-slate-400">{message}</p>
        <p className="text-xs text-slate-500">{RETRY_HINT}</p>
        <button
          type="button"
          onClick={onRetry}
          className="rounded-lg bg-slate-700 px-5 py-2 text-sm text-slate-100 transition-colors hover:bg-slate-600"
        >
          再試行
        </button>
      </div>
    </div>
  );
}
