// Checking for and installing a newer release by hand, from the settings tab. Unlike the
// start-up notice, this panel explains every outcome, failures included.
import { useEffect, useState } from 'react';
import { DownloadBar } from '../../app/DownloadBar';
import { getVersion, relaunch } from '../../host/app';
import { isDesktop } from '../../host/bridge';
import { checkForUpdate, type Percentage, type UpdateCheck } from '../../host/updater';
import { buttonPrimary, buttonSecondary, muted } from '../widgets/ui';
import { useStillMounted } from '../widgets/useStillMounted';

type Available = Extract<UpdateCheck, { kind: 'available' }>;
type PanelState =
  | { kind: 'idle' }
  | { kind: 'checking' }
  | { kind: 'latest' }
  | { kind: 'offline' }
  | { kind: 'available'; update: Available }
  | { kind: 'downloading'; percent: Percentage }
  | { kind: 'ready' }
  | { kind: 'error'; message: string };

const OFFLINE_NOTE =
  'アプリは普段オフラインで動作します。アップデートの確認とダウンロードのときだけ インターネット接続が必要です（起動時にも自動で確認し、新版があるときのみお知らせします）。';

export function UpdatePanel() {
  const desktop = isDesktop();
  const [version, setVersion] = useState<string | null>(null);
  const [state, setState] = useState<PanelState>({ kind: 'idle' });
  const stillMounted = useStillMounted();

  useEffect(() => {
    if (desktop) void getVersion().then((v) => stillMounted() && setVersion(v));
  }, [desktop, stillMounted]);

  const show = (next: PanelState) => {
    if (stillMounted()) setState(next);
  };

  const check = async () => {
    show({ kind: 'checking' });
    const result = await checkForUpdate();
    if (result.kind === 'available') show({ kind: 'available', update: result });
    else show({ kind: result.kind === 'latest' ? 'latest' : 'offline' });
  };

  const install = async (update: Available) => {
    show({ kind: 'downloading', percent: null });
    try {
      await update.install((percent) => show({ kind: 'downloading', percent }));
      show({ kind: 'ready' });
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : String(failure ?? '');
      show({ kind: 'error', message: message || 'ダウンロード中にエラーが発生しました' });
    }
  };

  if (!desktop) {
    return <p className={`mt-3 text-sm ${muted}`}>アップデート機能はデスクトップアプリ版でのみ利用できます。</p>;
  }

  const busy = state.kind === 'checking' || state.kind === 'downloading';

  return (
    <div className="mt-3 flex flex-col gap-3 text-sm">
      <div className="flex flex-wrap items-center gap-4">
        <p>
          現在のバージョン: <span className="font-semibold tabular-nums">{version ?? '—'}</span>
        </p>
        <button type="button" className={buttonSecondary} disabled={busy} onClick={() => void check()}>
          {state.kind === 'checking' ? '確認中…' : 'アップデートを確認'}
        </button>
      </div>
      <div aria-live="polite">
        <StateLine state={state} onInstall={(update) => void install(update)} />
      </div>
      <p className={`text-xs leading-relaxed ${muted}`}>{OFFLINE_NOTE}</p>
    </div>
  );
}

function StateLine({ state, onInstall }: { state: PanelState; onInstall(update: Available): void }) {
  switch (state.kind) {
    case 'idle':
    case 'checking':
      return null;
    case 'latest':
      return <p className="text-emerald-700 dark:text-emerald-300">最新バージョンをご利用中です。</p>;
    case 'offline':
      return (
        <p className="text-amber-700 dark:text-amber-300">
          アップデートを確認できませんでした。インターネット接続をご確認ください （オフラインでもアプリは通常どおり使えます）。
        </p>
      );
    case 'available':
      return (
        <div className="flex flex-col gap-2 rounded-xl border border-amber-300 bg-amber-50 p-4 dark:border-amber-400/40 dark:bg-amber-400/10">
          <p className="font-semibold">{`新しいバージョン v${state.update.version} があります`}</p>
          {state.update.notes !== '' && (
            <p className={`text-xs whitespace-pre-line ${muted}`}>{state.update.notes}</p>
          )}
          <div>
            <button type="button" className={buttonPrimary} onClick={() => onInstall(state.update)}>
              ダウンロードして更新
            </button>
          </div>
        </div>
      );
    case 'downloading':
      return (
        <div>
          <p>{`ダウンロード中…${state.percent === null ? '' : ` ${state.percent}%`}`}</p>
          <DownloadBar percent={state.percent} />
        </div>
      );
    case 'ready':
      return (
        <div className="flex flex-col items-start gap-2">
          <p>更新の準備ができました。再起動すると新しいバージョンになります。</p>
          <button
            type="button"
            className={buttonPrimary}
            onClick={() => relaunch().catch((error: unknown) => console.error(error))}
          >
            今すぐ再起動
          </button>
        </div>
      );
    case 'error':
      return <p className="text-rose-700 dark:text-rose-300">{state.message}</p>;
  }
}
