// One 鑑定文 section or 総合診断 module: heading with its badge, the text one paragraph per line,
// and, on hover, the controls to rewrite it for the client who is open.
import type { ReactNode } from 'react';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { buttonDanger, buttonPrimary, buttonSecondary, field, muted } from '../widgets/ui';
import type { ActiveClient } from './activeClient';
import type { ReadingText } from './readingModel';
import type { ReadingEditor } from './useReadingEditor';

export type ReadingKind = 'kantei' | 'sogo';

const NO_CLIENT_HINT = '✎ 名簿の顧客を開くと編集できます';
const NO_CLIENT_TOOLTIP =
  '書き換えは顧客のカルテ（名簿）に保存されます。この命式を名簿に登録するか、名簿の「鑑定」から顧客を開くと編集できます';

const NOTE_TAIL: Record<ReadingKind, string> = {
  kantei:
    'としてカルテ（名簿）に保存され、 画面とPDF鑑定書の両方に反映されます。他の顧客や共通の文章には影響しません （全顧客に共通の文章を変えるには 設定 → 鑑定文の用語辞書）。 空にして確定すると標準の鑑定文に戻ります。',
  sogo: 'としてカルテ（名簿）に保存され、 画面とPDF鑑定書の両方に反映されます。他の顧客や共通の文章には影響しません。 空にして確定すると標準の診断文に戻ります。',
};

const badge = 'rounded-full px-2 py-0.5 text-[11px] font-semibold whitespace-nowrap';
const clientBadge = `${badge} bg-amber-100 text-amber-800 dark:bg-amber-400/15 dark:text-amber-200`;
const customBadge = `${badge} bg-sky-100 text-sky-800 dark:bg-sky-400/15 dark:text-sky-200`;
const small = 'px-2 py-0.5 text-xs';

export const clientBadgeTooltip = (name: string) => `「${name}」様専用に書き換えられた文章です（カルテに保存済み）`;

interface ReadingArticleProps {
  kind: ReadingKind;
  item: ReadingText;
  client: ActiveClient | null;
  editor: ReadingEditor;
  /** Class of the heading's coloured left rule (鑑定文 only). */
  accentClass?: string;
}

function Badge({ item, client }: { item: ReadingText; client: ActiveClient | null }) {
  if (item.hasClientText)
    return (
      <span className={clientBadge} title={client ? clientBadgeTooltip(client.name) : undefined}>
        この顧客専用
      </span>
    );
  if (item.isCustom)
    return (
      <span className={customBadge} title="共通テンプレートが書き換えられた文章です">
        カスタム
      </span>
    );
  return null;
}

/** One paragraph per line, white space kept; a blank line stays as an empty paragraph. */
export function Paragraphs({ text, className = '' }: { text: string; className?: string }) {
  return (
    <div className={`space-y-2 font-serif text-[14px] leading-[1.9] text-slate-800 dark:text-slate-200 ${className}`}>
      {text.split('\n').map((line, i) => (
        <p key={i} className="min-h-[1.9em] whitespace-pre-wrap">
          {line}
        </p>
      ))}
    </div>
  );
}

function Controls({ item, client, editor }: Pick<ReadingArticleProps, 'item' | 'client' | 'editor'>) {
  const shown = 'flex shrink-0 items-center gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100';
  if (!client)
    return (
      <div className={shown}>
        <span className={`text-xs ${muted}`} title={NO_CLIENT_TOOLTIP}>
          {NO_CLIENT_HINT}
        </span>
      </div>
    );
  return (
    <div className={shown}>
      <button
        type="button"
        className={`${buttonSecondary} ${small}`}
        title={`「${client.name}」様専用の文章として書き換えます`}
        disabled={editor.busy}
        onClick={() => editor.open(item.key, item.text)}
      >
        編集
      </button>
      {item.hasClientText && (
        <ConfirmButton
          label="デフォルトに戻す"
          confirmLabel="本当に戻す？（もう一度押す）"
          className={`${buttonSecondary} ${small}`}
          confirmClassName={`${buttonDanger} ${small}`}
          disabled={editor.busy}
          onConfirm={() => void editor.reset(item.key)}
        />
      )}
    </div>
  );
}

function Editor({ kind, item, client, editor }: Omit<ReadingArticleProps, 'accentClass'> & { client: ActiveClient }) {
  return (
    <div className="mt-3 space-y-2">
      <textarea
        aria-label={`${item.title}の本文`}
        rows={6}
        className={`${field} resize-y font-serif leading-relaxed`}
        placeholder="診断テキストを自由に入力してください..."
        value={editor.draft}
        onChange={(e) => editor.change(e.target.value)}
      />
      <p className={`text-xs leading-relaxed ${muted}`}>
        ※ この書き換えは<strong className="font-semibold text-slate-700 dark:text-slate-200">「{client.name}」様専用</strong>
        {NOTE_TAIL[kind]}
      </p>
      <div className="flex justify-end gap-2">
        <button type="button" className={buttonSecondary} disabled={editor.busy} onClick={editor.cancel}>
          キャンセル
        </button>
        <button type="button" className={buttonPrimary} disabled={editor.busy} onClick={() => void editor.confirm()}>
          変更を確定
        </button>
      </div>
    </div>
  );
}

export function ReadingArticle({ kind, item, client, editor, accentClass = '' }: ReadingArticleProps) {
  const editing = client !== null && editor.openKey === item.key;
  const failure = editor.failure?.key === item.key ? editor.failure.message : null;
  const heading: ReactNode =
    kind === 'kantei' ? (
      <h3 className={`border-l-4 pl-3 font-serif text-base font-semibold text-slate-800 dark:text-slate-100 ${accentClass}`}>
        {item.title}
      </h3>
    ) : (
      <h3 className="font-serif text-base font-semibold text-slate-800 dark:text-slate-100">
        <span aria-hidden="true" className="mr-1.5 text-amber-500">
          ✦
        </span>
        {item.title}
      </h3>
    );
  return (
    // Off screen (while the birth data above is typed) the long texts are not laid out at all.
    <article className="group [contain-intrinsic-size:320px] [content-visibility:auto]" data-reading-key={item.key}>
      <div className="flex min-h-7 flex-wrap items-center justify-between gap-2">
        <div className="flex flex-wrap items-center gap-2">
          {heading}
          <Badge item={item} client={client} />
        </div>
        {!editing && <Controls item={item} client={client} editor={editor} />}
      </div>
      {kind === 'sogo' && item.accent && <p className="mt-1 text-xs text-amber-700 dark:text-amber-300/90">{item.accent}</p>}
      {failure !== null && (
        <p role="alert" className="mt-2 text-xs text-rose-600 dark:text-rose-300">
          {failure}
        </p>
      )}
      {editing ? (
        <Editor kind={kind} item={item} client={client} editor={editor} />
      ) : (
        <Paragraphs
          text={item.text}
          className={kind === 'sogo' ? 'mt-2 border-l-2 border-amber-200 pl-4 dark:border-amber-400/30' : 'mt-3'}
        />
      )}
    </article>
  );
}
