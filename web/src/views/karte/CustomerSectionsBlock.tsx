// Under a reading: the reader's common extra sections, then the sections written for the linked
// client alone, with their editor. Client texts are shown as typed, without tone or term names.
import { useEffect, useMemo, useState } from 'react';
import {
  customerSectionKey,
  listCustomerSections,
  newSectionId,
  putCustomerSection,
  type CustomerSection,
  type CustomerSectionTarget,
} from '../../storage/clientTexts';
import { enabledSections, usePreferencesStore, type CustomSectionTarget } from '../../storage/preferencesStore';
import { useRegisterStore } from '../../storage/registerStore';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { paragraphsOf } from '../widgets/EditableTextBlock';
import { buttonDanger, buttonPrimary, buttonSecondary, field, muted } from '../widgets/ui';
import { saveClientTexts, useLinkedClient } from './useLinkedClient';

const RULE_COLOURS = [
  'border-amber-500',
  'border-rose-500',
  'border-sky-500',
  'border-emerald-500',
  'border-violet-500',
  'border-orange-500',
];
const smallButton = `${buttonSecondary} px-2 py-0.5 text-xs`;

function Paragraphs({ text }: { text: string }) {
  return (
    <div className="mt-2 space-y-2 font-serif text-[14px] leading-[1.9] text-slate-800 dark:text-slate-200">
      {paragraphsOf(text).map((p, i) => (
        <p key={i}>{p}</p>
      ))}
    </div>
  );
}

function Title({ target, position, children }: { target: CustomSectionTarget; position: number; children: React.ReactNode }) {
  if (target === 'kantei')
    return (
      <h4 className={`border-l-4 pl-3 font-serif text-base font-semibold text-slate-900 dark:text-slate-100 ${RULE_COLOURS[position % RULE_COLOURS.length]}`}>
        {children}
      </h4>
    );
  return <h4 className="font-serif text-base font-semibold text-slate-900 dark:text-slate-100">{target === 'sogo' ? <>✦ {children}</> : children}</h4>;
}

function SaveFailure() {
  const error = useRegisterStore((s) => s.error);
  return (
    <p role="alert" className="text-xs text-rose-600 dark:text-rose-300">
      {`保存できませんでした${error ? `（${error}）` : ''}。入力内容はこのまま残っています。`}
    </p>
  );
}

interface SectionEditorProps {
  section: CustomerSection;
  clientId: string;
  onClose(): void;
}

function SectionEditor({ section, clientId, onClose }: SectionEditorProps) {
  const [title, setTitle] = useState(section.title);
  const [content, setContent] = useState(section.content);
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);

  const save = async () => {
    setBusy(true);
    const ok = await saveClientTexts(clientId, (o) => putCustomerSection(o, { ...section, title: title.trim(), content }));
    setBusy(false);
    setFailed(!ok);
    // The editor closes only once the text is stored, so a failure never loses what was typed.
    if (ok) onClose();
  };

  return (
    <div className="space-y-2 rounded-lg border border-amber-300 p-3 dark:border-amber-400/40">
      <input aria-label="タイトル" className={field} value={title} onChange={(e) => setTitle(e.target.value)} />
      <textarea aria-label="本文" rows={6} className={`${field} resize-y`} value={content} onChange={(e) => setContent(e.target.value)} />
      {failed && <SaveFailure />}
      <div className="flex gap-2">
        <button type="button" className={buttonPrimary} disabled={busy || title.trim() === '' || content.trim() === ''} onClick={() => void save()}>
          保存
        </button>
        <button type="button" className={buttonSecondary} disabled={busy} onClick={onClose}>
          キャンセル
        </button>
      </div>
    </div>
  );
}

function AddForm({ target, clientId, clientName }: { target: CustomerSectionTarget; clientId: string; clientName: string }) {
  const [title, setTitle] = useState('');
  const [content, setContent] = useState('');
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);

  const add = async () => {
    setBusy(true);
    const section: CustomerSection = { id: newSectionId(), target, title: title.trim(), content, createdAt: Date.now() };
    const ok = await saveClientTexts(clientId, (o) => putCustomerSection(o, section));
    setBusy(false);
    setFailed(!ok);
    if (ok) {
      setTitle('');
      setContent('');
    }
  };

  return (
    <details className="group rounded-lg border border-dashed border-stone-300 px-3 py-2 dark:border-slate-700">
      <summary className="cursor-pointer list-none text-sm text-amber-700 select-none dark:text-amber-300">
        {/* A transform, not the rotate property, which the desktop's web engine lacks. */}
        <span className="mr-1 inline-block transition-transform [details[open]>summary>&]:[transform:rotate(90deg)]">▸</span>
        {`＋ 「${clientName}」様専用の鑑定結果を追加`}
      </summary>
      <div className="mt-3 space-y-2">
        <input
          aria-label="追加するタイトル"
          className={field}
          placeholder="タイトル（例: あなたへの特別なメッセージ）"
          value={title}
          onChange={(e) => setTitle(e.target.value)}
        />
        <textarea
          aria-label="追加する本文"
          rows={5}
          className={`${field} resize-y`}
          placeholder="本文（改行で段落を区切れます）。この顧客の鑑定書にだけ載ります"
          value={content}
          onChange={(e) => setContent(e.target.value)}
        />
        {failed && <SaveFailure />}
        <button type="button" className={buttonPrimary} disabled={busy || title.trim() === '' || content.trim() === ''} onClick={() => void add()}>
          ＋ 追加（カルテに保存）
        </button>
        <p className={`text-xs ${muted}`}>
          全顧客共通のコーナーを作りたい場合は「設定 → カスタム鑑定結果」のテンプレートをご利用ください。
        </p>
      </div>
    </details>
  );
}

export function CustomerSectionsBlock({ target }: { target: CustomSectionTarget }) {
  const customSections = usePreferencesStore((s) => s.customSections);
  const common = useMemo(() => enabledSections(customSections, target), [customSections, target]);
  const client = useLinkedClient();
  const ownTarget: CustomerSectionTarget | null = target === 'aisho' ? null : target;
  const overrides = client?.interpretationOverrides;
  const own = useMemo(() => (ownTarget && overrides ? listCustomerSections(overrides, ownTarget) : []), [overrides, ownTarget]);
  const [editing, setEditing] = useState<string | null>(null);
  const clientId = client?.id ?? null;

  // Another client (or none) closes the editor.
  useEffect(() => setEditing(null), [clientId]);

  const canAdd = ownTarget !== null && client !== null;
  if (common.length === 0 && own.length === 0 && !canAdd) return null;

  const remove = (section: CustomerSection) => {
    if (clientId === null) return;
    if (editing === section.id) setEditing(null);
    void saveClientTexts(clientId, (o) => {
      const next = { ...o };
      delete next[customerSectionKey(section.target, section.id)];
      return next;
    });
  };

  return (
    <div className="mt-6 space-y-5">
      {common.map((section, i) =>
        target === 'aisho' ? (
          <div key={section.id} className="rounded-xl border border-stone-200 p-4 dark:border-slate-700" data-added-section="">
            <Title target={target} position={i}>
              {section.title}
            </Title>
            <Paragraphs text={section.content} />
          </div>
        ) : (
          <div key={section.id} data-added-section="">
            <Title target={target} position={i}>
              {section.title}
            </Title>
            <Paragraphs text={section.content} />
          </div>
        ),
      )}
      {client !== null &&
        own.map((section, i) =>
          editing === section.id ? (
            <SectionEditor key={section.id} section={section} clientId={client.id} onClose={() => setEditing(null)} />
          ) : (
            <div key={section.id} className="group relative" data-added-section="">
              <div className="flex flex-wrap items-center gap-2">
                <Title target={target} position={common.length + i}>
                  {section.title}
                </Title>
                <span
                  title={`「${client.name}」様専用の鑑定結果です（カルテに保存済み）`}
                  className="rounded-full bg-amber-100 px-2 py-0.5 text-[11px] text-amber-800 dark:bg-amber-400/15 dark:text-amber-200"
                >
                  この顧客専用
                </span>
                <div className="ml-auto flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
                  <button type="button" className={smallButton} onClick={() => setEditing(section.id)}>
                    編集
                  </button>
                  <ConfirmButton
                    label="削除"
                    confirmLabel="本当に削除？"
                    className={smallButton}
                    confirmClassName={`${buttonDanger} px-2 py-0.5 text-xs`}
                    onConfirm={() => remove(section)}
                  />
                </div>
              </div>
              <Paragraphs text={section.content} />
            </div>
          ),
        )}
      {canAdd && <AddForm key={client.id} target={ownTarget} clientId={client.id} clientName={client.name} />}
    </div>
  );
}
