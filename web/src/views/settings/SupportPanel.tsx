// Where readers send problems and requests, with a diagnostics text they can paste in.
import { useEffect, useRef, useState } from 'react';
import { copyText } from '../../app/clipboard';
import { diagnosticsText } from '../../app/support';
import { getVersion, supportEmail } from '../../host/app';
import { buttonSecondary, muted } from '../widgets/ui';
import { useStillMounted } from '../widgets/useStillMounted';

export const COPIED_MS = 2000;

function CopyButton({ label, text }: { label: string; text: () => string }) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<number | null>(null);

  useEffect(
    () => () => {
      if (timer.current !== null) window.clearTimeout(timer.current);
    },
    [],
  );

  const copy = async () => {
    if (!(await copyText(text()))) return;
    if (timer.current !== null) window.clearTimeout(timer.current);
    setCopied(true);
    timer.current = window.setTimeout(() => {
      timer.current = null;
      setCopied(false);
    }, COPIED_MS);
  };

  return (
    <button type="button" className={buttonSecondary} onClick={() => void copy()}>
      {copied ? 'コピーしました ✓' : label}
    </button>
  );
}

export function SupportPanel() {
  const [version, setVersion] = useState<string | null>(null);
  const address = supportEmail();

  const stillMounted = useStillMounted();

  useEffect(() => {
    void getVersion().then((v) => stillMounted() && setVersion(v));
  }, [stillMounted]);

  return (
    <div className="mt-3 flex flex-col gap-3 text-sm">
      <p className="font-semibold text-slate-800 select-all dark:text-slate-100">{address ?? '—'}</p>
      <p className={`text-xs leading-relaxed ${muted}`}>
        不具合のご報告やご要望は、上記のアドレスまでお寄せください。診断情報には鑑定データや顧客データは含まれません。
      </p>
      <div className="flex flex-wrap gap-2">
        {address !== null && <CopyButton label="アドレスをコピー" text={() => address} />}
        <CopyButton label="診断情報をコピー" text={() => diagnosticsText(version, navigator.userAgent, new Date())} />
      </div>
      <p className={`text-xs ${muted}`}>{`バージョン: ${version ?? '—'}`}</p>
    </div>
  );
}
