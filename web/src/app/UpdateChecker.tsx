// Five seconds after start, asks the host once whether a newer release exists and offers it.
import { useEffect, useState } from 'react';
import { relaunch } from '../host/app';
import { isDesktop } from '../host/bridge';
import { checkForUpdate, type Percentage, type UpdateCheck } from '../host/updater';
import { useStillMounted } from '../views/widgets/useStillMounted';
import { DownloadBar } from './DownloadBar';

export const UPDATE_CHECK_DELAY_MS = 5000;

type Available = Extract<UpdateCheck, { kind: 'available' }>;
type NoticeState =
  | { kind: 'hidden' }
  | { kind: 'available'; update: Available }
  | { kind: 'downloading'; percent: Percentage }
  | { kind: 'ready' };

const card =
  'fixed right-4 bottom-4 z-50 w-80 rounded-xl border border-slate-700 bg-slate-900/95 p-4 text-sm text-slate-100 shadow-xl print:hidden';
const primary = 'rounded-md bg-amber-400 px-3 py-1.5 text-xs font-semibold text-slate-900 hover:bg-amber-300';
const secondary = 'rounded-md px-3 py-1.5 text-xs text-slate-300 hover:bg-slate-800';

export function UpdateChecker() {
  const [notice, setNotice] = useState<NoticeState>({ kind: 'hidden' });
  const stillMounted = useStillMounted();

  useEffect(() => {
    if (!isDesktop()) return;
    const timer = window.setTimeout(() => {
      void checkForUpdate().then((result) => {
        if (stillMounted() && result.kind === 'available') setNotice({ kind: 'available', update: result });
      });
    }, UPDATE_CHECK_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [stillMounted]);

  const install = (update: Available) => {
    setNotice({ kind: 'downloading', percent: null });
    update
      .install((percent) => {
        if (stillMounted()) setNotice({ kind: 'downloading', percent });
      })
      .then(
        () => stillMounted() && setNotice({ kind: 'ready' }),
        // The notice simply goes away; the settings panel is where failures are explained.
        () => stillMounted() && setNotice({ kind: 'hidden' }),
      );
  };
  const later = () => setNotice({ kind: 'hidden' });

  switch (notice.kind) {
    case 'hidden':
      return null;
    case 'available':
      return (
        <aside className={card} aria-live="polite">
          <p className="font-semibold">{`新しいバージョン v${notice.update.version} があります`}</p>
          {notice.update.notes !== '' && (
            <p className="mt-1 line-clamp-3 text-xs whitespace-pre-line text-slate-400">{notice.update.notes}</p>
          )}
          <div className="mt-3 flex justify-end gap-2">
            <button type="button" className={secondary} onClick={later}>
              あとで
            </button>
            <button type="button" className={primary} onClick={() => install(notice.update)}>
              今すぐ更新
            </button>
          </div>
        </aside>
      );
    case 'downloading':
      return (
        <aside className={card} aria-live="polite">
          <p>{`アップデートをダウンロード中…${notice.percent === null ? '' : ` ${notice.percent}%`}`}</p>
          <DownloadBar percent={notice.percent} />
        </aside>
      );
    case 'ready':
      return (
        <aside className={card} aria-live="polite">
          <p className="font-semibold">更新の準備ができました</p>
          <p className="mt-1 text-xs text-slate-400">
            再起動すると新しいバージョンになります。作業中の場合は後で再起動しても構いません。
          </p>
          <div className="mt-3 flex justify-end gap-2">
            <button type="button" className={secondary} onClick={later}>
              あとで
            </button>
            <button type="button" className={primary} onClick={() => relaunch().catch((error: unknown) => console.error(error))}>
              今すぐ再起動
            </button>
          </div>
        </aside>
      );
  }
}
