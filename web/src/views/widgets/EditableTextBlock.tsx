// One reading text the reader may rewrite: the reader's own text when there is one, else the
// program's. The editor closes only once the save has succeeded, so a failed save never loses a draft.
import { useEffect, useState } from 'react';
import { buttonPrimary, buttonSecondary, field } from './ui';

export type SaveResult = boolean | void;

export interface EditableTextBlockProps {
  title: string;
  defaultText: string | readonly string[];
  customText?: string | null;
  /** Resolves false (or rejects) when the text could not be stored; the caller shows why. */
  onSave?(text: string): SaveResult | Promise<SaveResult>;
  onReset?(): SaveResult | Promise<SaveResult>;
  /** Without it the text is read-only (for example while no client is open). */
  editable?: boolean;
  /** Closes an open editor whenever it changes (for example the client the texts belong to). */
  owner?: string | null;
  className?: string;
}

export const paragraphsOf = (text: string) =>
  text
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '');

const joined = (text: string | readonly string[]) => (typeof text === 'string' ? text : text.join('\n'));

async function succeeded(run: () => SaveResult | Promise<SaveResult>): Promise<boolean> {
  try {
    return (await run()) !== false;
  } catch {
    return false;
  }
}

export function EditableTextBlock({
  title,
  defaultText,
  customText,
  onSave,
  onReset,
  editable = true,
  owner,
  className = '',
}: EditableTextBlockProps) {
  const [draft, setDraft] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);
  const hasCustom = customText !== undefined && customText !== null;
  const shown = hasCustom ? customText : joined(defaultText);
  const canEdit = editable && onSave !== undefined;

  useEffect(() => {
    setDraft(null);
    setFailed(false);
  }, [owner, canEdit]);

  const save = async () => {
    if (draft === null || !onSave) return;
    setBusy(true);
    const ok = await succeeded(() => onSave(draft));
    setBusy(false);
    setFailed(!ok);
    if (ok) setDraft(null);
  };

  const reset = async () => {
    if (!onReset) return;
    setBusy(true);
    setFailed(!(await succeeded(onReset)));
    setBusy(false);
  };

  if (draft !== null) {
    return (
      <div className={`space-y-2 ${className}`}>
        <p className="text-xs font-semibold text-amber-700 dark:text-amber-300">✏️ {title} (編集中)</p>
        <textarea
          aria-label={`${title}の本文`}
          className={`${field} h-32 resize-y font-serif leading-relaxed`}
          value={draft}
          onChange={(e) => setDraft(e.target.value)}
        />
        {failed && (
          <p role="alert" className="text-xs text-rose-600 dark:text-rose-300">
            保存できませんでした。下書きはこのまま残っています。
          </p>
        )}
        <div className="flex gap-2">
          <button type="button" className={buttonPrimary} disabled={busy} onClick={() => void save()}>
            保存
          </button>
          <button type="button" className={buttonSecondary} disabled={busy} onClick={() => setDraft(null)}>
            キャンセル
          </button>
        </div>
      </div>
    );
  }

  return (
    <div className={`group relative ${className}`}>
      {canEdit && (
        <div className="absolute -top-3 right-0 flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
          {hasCustom && onReset && (
            <button type="button" className={`${buttonSecondary} px-2 py-0.5 text-xs`} disabled={busy} onClick={() => void reset()}>
              ↺ デフォルトに戻す
            </button>
          )}
          <button
            type="button"
            className={`${buttonSecondary} px-2 py-0.5 text-xs`}
            onClick={() => {
              setFailed(false);
              setDraft(shown);
            }}
          >
            ✏️ 編集
          </button>
        </div>
      )}
      {failed && (
        <p role="alert" className="text-xs text-rose-600 dark:text-rose-300">
          元に戻せませんでした。
        </p>
      )}
      <div className="space-y-2 font-serif text-[14px] leading-[1.9] text-slate-800 dark:text-slate-200">
        {paragraphsOf(shown).map((p, i) => (
          <p key={i}>{p}</p>
        ))}
      </div>
    </div>
  );
}
