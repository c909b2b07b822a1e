// The table's memo: one borderless line, saved on leaving when it differs from the stored memo.
import { memo, useState } from 'react';
import type { CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';

export const MemoCell = memo(function MemoCell({ record }: { record: CustomerRecord }) {
  const stored = record.memo ?? '';
  // Only while the reader types does the cell hold its own text; otherwise it shows the stored memo.
  const [draft, setDraft] = useState<string | null>(null);

  const leave = () => {
    if (draft === null) return;
    const text = draft;
    setDraft(null);
    if (text === stored) return;
    // A memo that could not be stored stays in the cell (the register shows why), unless retyped meanwhile.
    void useRegisterStore
      .getState()
      .update(record.id, (r) => ({ ...r, memo: text }))
      .then((saved) => {
        if (!saved) setDraft((current) => current ?? text);
      });
  };

  return (
    <input
      type="text"
      aria-label={`${record.name} のメモ`}
      placeholder="—"
      autoComplete="off"
      className="w-full min-w-[10rem] border-0 bg-transparent px-1 py-1 text-sm text-slate-700 placeholder:text-slate-400 focus:bg-white focus:ring-1 focus:ring-amber-400 focus:outline-none dark:text-slate-200 dark:focus:bg-slate-950"
      value={draft ?? stored}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={leave}
    />
  );
});
