// A scratch pad for the reader's own notes during a session. One text for the whole
// installation, never tied to a client and never printed.
import { useId, useState } from 'react';
import { readLocal, writeLocal } from '../../storage/localStore';

export const MEMO_STORAGE_KEY = 'kantei_private_memo';

export function PrivateMemo() {
  const [open, setOpen] = useState(false);
  const [text, setText] = useState(() => readLocal(MEMO_STORAGE_KEY) ?? '');
  const headingId = useId();

  const change = (next: string) => {
    setText(next);
    writeLocal(MEMO_STORAGE_KEY, next);
  };

  return (
    <div className="print:hidden">
      {open && (
        <section
          aria-labelledby={headingId}
          className="fixed right-6 bottom-24 z-40 flex w-80 flex-col gap-3 rounded-2xl border border-stone-200 bg-white p-4 shadow-2xl dark:border-slate-700 dark:bg-slate-900"
        >
          <div className="flex items-center justify-between">
            <h2 id={headingId} className="text-sm font-semibold text-slate-800 dark:text-slate-100">
              📝 鑑定プライベートメモ
            </h2>
            <button
              type="button"
              aria-label="メモを閉じる"
              className="rounded-md px-2 py-1 text-xs text-slate-500 hover:bg-stone-100 dark:text-slate-400 dark:hover:bg-slate-800"
              onClick={() => setOpen(false)}
            >
              ✖
            </button>
          </div>
          <textarea
            aria-labelledby={headingId}
            className="h-56 w-full resize-y rounded-lg border border-stone-300 bg-amber-50/40 p-3 text-sm leading-relaxed text-slate-800 focus:ring-2 focus:ring-amber-400/40 focus:outline-none dark:border-slate-700 dark:bg-slate-950 dark:text-slate-100"
            placeholder="相談者の悩み、次回の課題、印象などをここにメモします..."
            value={text}
            onChange={(event) => change(event.target.value)}
          />
          <p className="text-xs text-slate-500 dark:text-slate-400">※このメモは印刷されません</p>
        </section>
      )}
      <button
        type="button"
        title="プライベートメモを開く"
        aria-label="プライベートメモを開く"
        aria-expanded={open}
        className="fixed right-6 bottom-6 z-40 flex size-14 items-center justify-center rounded-full bg-amber-500 text-2xl shadow-xl transition-transform hover:[transform:scale(1.05)] dark:bg-amber-400"
        onClick={() => setOpen((was) => !was)}
      >
        {open ? '📝' : '✏️'}
      </button>
    </div>
  );
}
