// The table's memo: plain text that turns into a one-line editor on click. Rows come and go as the
// table scrolls, so a cell that is only text keeps each new row cheap to draw.
import { memo, useEffect, useState, type KeyboardEvent } from 'react';
import type { CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';

const text = 'block w-full truncate px-1 py-1 text-left text-sm';

export const MemoCell = memo(function MemoCell({ record, onEditing }: { record: CustomerRecord; onEditing?(open: boolean): void }) {
  const stored = record.memo ?? '';
  // The editor's text and whose memo it is while it is open. A table row given another client (a
  // search that drops the first) shows that client's memo closed, not the first one's editor.
  const [editor, setEditor] = useState<{ id: string; text: string } | null>(null);
  const draft = editor !== null && editor.id === record.id ? editor.text : null;
  const setDraft = (text: string | null) => setEditor(text === null ? null : { id: record.id, text });
  // The table keeps a row with an open editor for its client while it scrolls out of view.
  const open = draft !== null;
  useEffect(() => {
    if (!open || !onEditing) return;
    onEditing(true);
    return () => onEditing(false);
  }, [onEditing, open]);

  const leave = () => {
    if (draft === null) return;
    const typed = draft;
    if (typed === stored) {
      setDraft(null);
      return;
    }
    // The editor closes once the memo is stored; a memo that could not be stored stays in it (the
    // register shows why), and so does one retyped meanwhile.
    void useRegisterStore
      .getState()
      .update(record.id, (r) => ({ ...r, memo: typed }))
      .then((saved) => {
        if (saved) setEditor((current) => (current !== null && current.text === typed ? null : current));
      });
  };

  const keys = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') event.currentTarget.blur();
    else if (event.key === 'Escape') setDraft(null);
  };

  if (draft === null)
    return (
      <button
        type="button"
        aria-label={`${record.name} のメモを編集`}
        // Its whole text as a tooltip comes from the table when the pointer is over it.
        data-whole=""
        className={`${text} rounded hover:bg-white hover:ring-1 hover:ring-stone-300 dark:hover:bg-slate-950 dark:hover:ring-slate-700 ${stored ? 'text-slate-700 dark:text-slate-200' : 'text-slate-400'}`}
        onClick={() => setDraft(stored)}
      >
        {stored || '—'}
      </button>
    );
  return (
    <input
      type="text"
      aria-label={`${record.name} のメモ`}
      placeholder="—"
      autoComplete="off"
      // Opened by a click on the text, so the reader types straight away.
      autoFocus
      className="w-full border-0 bg-white px-1 py-1 text-sm text-slate-700 ring-1 ring-amber-400 placeholder:text-slate-400 focus:outline-none dark:bg-slate-950 dark:text-slate-200"
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={leave}
      onKeyDown={keys}
    />
  );
});
