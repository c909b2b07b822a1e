// The reader's dictionary over the reading-text catalogue: each entry's paragraphs rewritten in the
// reader's own words. Nothing can be edited before the dictionary has loaded, so a failed load can
// never make a save drop the entries already stored.
import { useEffect, useId, useMemo, useState } from 'react';
import { resolveText, textCatalogue, textCategories, type TextEntry } from '../../engine';
import { isDesktop } from '../../host/bridge';
import { useDictionaryStore } from '../../storage/dictionaryStore';
import type { TextMap } from '../../storage/storageBackend';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { buttonPrimary, buttonSecondary, field, muted } from '../widgets/ui';

/** The categories offered here, in this order; the others are edited with the chart's own texts. */
const EDITED_CATEGORIES = ['center', 'jusei', 'gogyo', 'kakukyoku', 'nikkan', 'ihouho'];
const PARAGRAPH_MAX = 2000;
const NAMED_PARAGRAPHS = ['第1段落（関係性・本質）', '第2段落（シーン別の現れ方）', '第3段落（処方箋）'];

const paragraphLabel = (index: number, count: number) =>
  count === 1 ? '解説文' : (NAMED_PARAGRAPHS[index] ?? `第${index + 1}段落`);

function CustomBadge() {
  return (
    <span className="rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300">
      カスタム
    </span>
  );
}

function Intro({ storedIn }: { storedIn: 'sqlite' | 'indexeddb' | null }) {
  // Inside the desktop program the entries live in its database, not in the browser store.
  const where =
    storedIn === 'sqlite' || (storedIn === null && isDesktop())
      ? 'このパソコンのアプリ専用データベース（SQLite）'
      : 'ブラウザ内（IndexedDB）';
  return (
    <p className={muted}>
      {`各項目の解説文をあなた専用の言葉に書き換えられます。保存した瞬間に画面とPDF鑑定書へ反映され、 ${where}に永続保存されます。カスタム済みの項目には`}
      <CustomBadge />
      バッジが付きます。
    </p>
  );
}

interface EntryProps {
  entry: TextEntry;
  shown: string[];
  custom: boolean;
  open: boolean;
  ready: boolean;
  onOpen(): void;
  onClose(): void;
}

function Entry({ entry, shown, custom, open, ready, onOpen, onClose }: EntryProps) {
  const { saveText, resetText } = useDictionaryStore.getState();
  // The text as it was when the entry opened, and the working copies of its paragraphs.
  const [opened, setOpened] = useState<string[]>([]);
  const [drafts, setDrafts] = useState<string[]>([]);
  const [saving, setSaving] = useState(false);
  const baseId = useId();

  const start = () => {
    setOpened(shown);
    setDrafts(shown);
    onOpen();
  };

  const save = async () => {
    // Saving what was opened unchanged writes nothing: a standard text stays standard (and keeps
    // following the tone).
    if (drafts.every((d, i) => d === opened[i])) {
      onClose();
      return;
    }
    setSaving(true);
    const ok = await saveText(entry.id, drafts);
    setSaving(false);
    if (ok) onClose();
  };

  return (
    <li className="flex flex-col gap-2 border-b border-stone-100 py-3 last:border-b-0 dark:border-slate-800">
      <div className="flex flex-wrap items-center gap-2">
        <span className="font-semibold text-slate-800 dark:text-slate-100">{entry.label}</span>
        {custom && <CustomBadge />}
        <span className="flex-1" />
        {!open && (
          <button type="button" className={buttonSecondary} disabled={!ready} onClick={start}>
            ✎ 書き換える
          </button>
        )}
        {custom && (
          <ConfirmButton
            label="標準に戻す"
            confirmLabel="本当に戻す？（もう一度押す）"
            disabled={!ready}
            onConfirm={() => {
              if (open) onClose();
              void resetText(entry.id);
            }}
          />
        )}
      </div>
      {open ? (
        <div className="flex flex-col gap-2">
          {drafts.map((draft, index) => (
            <div key={index} className="flex flex-col gap-1">
              <label htmlFor={`${baseId}-${index}`} className="text-xs font-medium text-slate-600 dark:text-slate-300">
                {paragraphLabel(index, drafts.length)}
              </label>
              <textarea
                id={`${baseId}-${index}`}
                rows={3}
                maxLength={PARAGRAPH_MAX}
                className={field}
                value={draft}
                onChange={(event) => setDrafts(drafts.map((d, i) => (i === index ? event.target.value : d)))}
              />
            </div>
          ))}
          <div className="flex gap-3">
            <button type="button" className={buttonPrimary} disabled={saving} onClick={() => void save()}>
              保存して反映
            </button>
            <button type="button" className={buttonSecondary} disabled={saving} onClick={onClose}>
              キャンセル
            </button>
          </div>
        </div>
      ) : (
        <div className={custom ? 'text-slate-800 dark:text-slate-100' : 'text-slate-400 dark:text-slate-500'}>
          {shown.map((paragraph, index) => (
            <p key={index}>{paragraph}</p>
          ))}
        </div>
      )}
    </li>
  );
}

function Group({ label, entries, overrides, ready, openId, setOpenId }: {
  label: string;
  entries: TextEntry[];
  overrides: TextMap;
  ready: boolean;
  openId: string | null;
  setOpenId(id: string | null): void;
}) {
  const shown = useMemo(() => entries.map((entry) => resolveText(entry.id, overrides, 'standard')), [entries, overrides]);
  const customCount = entries.filter((entry) => Object.hasOwn(overrides, entry.id)).length;
  return (
    <details className="rounded-xl border border-stone-200 px-4 py-2 dark:border-slate-700">
      <summary className="cursor-pointer py-1 font-semibold text-slate-800 dark:text-slate-100">
        {label}
        <span className={`ml-2 text-xs font-normal ${muted}`}>{`${entries.length}項目`}</span>
        {customCount > 0 && <span className="ml-2 text-xs font-normal text-amber-700 dark:text-amber-300">{`カスタム ${customCount}件`}</span>}
      </summary>
      <ul>
        {entries.map((entry, index) => (
          <Entry
            key={entry.id}
            entry={entry}
            shown={shown[index]}
            custom={Object.hasOwn(overrides, entry.id)}
            open={openId === entry.id}
            ready={ready}
            onOpen={() => setOpenId(entry.id)}
            onClose={() => setOpenId(null)}
          />
        ))}
      </ul>
    </details>
  );
}

export function DictionaryEditor() {
  const overrides = useDictionaryStore((s) => s.overrides);
  const status = useDictionaryStore((s) => s.status);
  const error = useDictionaryStore((s) => s.error);
  const storedIn = useDictionaryStore((s) => s.storedIn);
  const [openId, setOpenId] = useState<string | null>(null);
  const groups = useMemo(() => {
    const catalogue = textCatalogue();
    const labels = new Map(textCategories().map((c) => [c.id, c.label]));
    return EDITED_CATEGORIES.map((category) => ({
      category,
      label: labels.get(category) ?? category,
      entries: catalogue.filter((entry) => entry.category === category),
    }));
  }, []);

  useEffect(() => {
    void useDictionaryStore.getState().load();
  }, []);

  return (
    <div className="mt-3 flex flex-col gap-3 text-sm">
      <Intro storedIn={storedIn} />
      {status === 'loading' && <p className={muted}>読み込み中…</p>}
      {error !== null && (
        <p
          role="alert"
          className="rounded-lg border border-rose-300 bg-rose-50 px-4 py-3 text-rose-700 dark:border-rose-900 dark:bg-rose-950/50 dark:text-rose-300"
        >
          {error}
        </p>
      )}
      {groups.map((group) => (
        <Group
          key={group.category}
          label={group.label}
          entries={group.entries}
          overrides={overrides}
          ready={status === 'ready'}
          openId={openId}
          setOpenId={setOpenId}
        />
      ))}
    </div>
  );
}
