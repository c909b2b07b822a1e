// The reader's own sections, added after the generated texts of every client's reading, diagnosis
// or compatibility report.
import { useId, useState } from 'react';
import {
  CUSTOM_SECTION_TARGET_LABELS,
  CUSTOM_SECTION_TARGETS,
  usePreferencesStore,
  type CustomSectionTarget,
} from '../../storage/preferencesStore';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { buttonPrimary, buttonSecondary, field, muted } from '../widgets/ui';

const INTRO =
  '全顧客の鑑定書に載る共通コーナー（テンプレート）をここで管理します。 特定の顧客だけに載せたい内容は、その顧客を開いた状態で各タブの 「＋ ◯◯様専用の鑑定結果を追加」から追加してください' +
  '。 長文はPDFで自動的にページを跨いで印字されます。';

const PLACEHOLDER = 'placeholder:text-slate-400 dark:placeholder:text-slate-600';

const TARGETS = CUSTOM_SECTION_TARGETS;

interface Form {
  target: CustomSectionTarget;
  title: string;
  body: string;
  /** The section being edited, or null while adding. */
  editing: string | null;
}

const EMPTY: Form = { target: 'kantei', title: '', body: '', editing: null };

export function CustomSectionEditor() {
  const sections = usePreferencesStore((s) => s.customSections);
  const { addCustomSection, updateCustomSection, removeCustomSection, toggleCustomSection } = usePreferencesStore.getState();
  const [form, setForm] = useState<Form>(EMPTY);
  const titleId = useId();
  const bodyId = useId();
  const blank = form.title.trim() === '' || form.body.trim() === '';

  const submit = () => {
    if (blank) return;
    if (form.editing === null) addCustomSection(form.target, form.title, form.body);
    else updateCustomSection(form.editing, { target: form.target, title: form.title.trim(), content: form.body });
    setForm(EMPTY);
  };

  return (
    <div className="mt-3 flex flex-col gap-4 text-sm">
      <p className={muted}>{INTRO}</p>
      <div className="flex flex-col gap-3 rounded-xl border border-stone-200 p-4 dark:border-slate-700">
        <div role="radiogroup" aria-label="追加先" className="flex flex-wrap items-center gap-3">
          <span className="font-medium">追加先:</span>
          {TARGETS.map((target) => (
            <label key={target} className="flex cursor-pointer items-center gap-1.5">
              <input
                type="radio"
                name={`${titleId}-target`}
                checked={form.target === target}
                onChange={() => setForm({ ...form, target })}
              />
              {CUSTOM_SECTION_TARGET_LABELS[target]}
            </label>
          ))}
          {form.editing !== null && (
            <span className="rounded-full bg-sky-100 px-2 py-0.5 text-xs font-semibold text-sky-800 dark:bg-sky-400/15 dark:text-sky-300">
              編集中
            </span>
          )}
        </div>
        <label htmlFor={titleId} className="sr-only">
          セクションのタイトル
        </label>
        <input
          id={titleId}
          type="text"
          autoComplete="off"
          className={`${field} ${PLACEHOLDER}`}
          placeholder="セクションのタイトル（例: 今月のラッキーアイテム）"
          value={form.title}
          onChange={(event) => setForm({ ...form, title: event.target.value })}
        />
        <label htmlFor={bodyId} className="sr-only">
          本文
        </label>
        <textarea
          id={bodyId}
          rows={4}
          className={`${field} ${PLACEHOLDER}`}
          placeholder="本文（改行で段落を区切れます）"
          value={form.body}
          onChange={(event) => setForm({ ...form, body: event.target.value })}
        />
        <div className="flex gap-3">
          <button type="button" className={buttonPrimary} disabled={blank} onClick={submit}>
            {form.editing === null ? '＋ セクションを追加' : '変更を保存'}
          </button>
          {form.editing !== null && (
            <button type="button" className={buttonSecondary} onClick={() => setForm(EMPTY)}>
              キャンセル
            </button>
          )}
        </div>
      </div>
      {sections.length === 0 ? (
        <p className={muted}>登録済みのカスタムセクションはまだありません</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {sections.map((section) => (
            <li
              key={section.id}
              className={`flex flex-col gap-1 rounded-xl border border-stone-200 p-3 dark:border-slate-700 ${section.isEnabled ? '' : 'opacity-50'}`}
            >
              <div className="flex flex-wrap items-center gap-3">
                <span className="rounded-full bg-stone-100 px-2 py-0.5 text-xs dark:bg-slate-800">
                  {CUSTOM_SECTION_TARGET_LABELS[section.target] ?? section.target}
                </span>
                <span className="flex-1 font-semibold">{section.title}</span>
                <label className="flex items-center gap-1.5 text-xs">
                  <input
                    type="checkbox"
                    checked={section.isEnabled}
                    onChange={(event) => toggleCustomSection(section.id, event.target.checked)}
                  />
                  表示・印刷
                </label>
                <button
                  type="button"
                  className={buttonSecondary}
                  onClick={() => setForm({ target: section.target, title: section.title, body: section.content, editing: section.id })}
                >
                  編集
                </button>
                <ConfirmButton
                  label="削除"
                  confirmLabel="本当に削除？"
                  onConfirm={() => {
                    if (form.editing === section.id) setForm(EMPTY);
                    removeCustomSection(section.id);
                  }}
                />
              </div>
              <p className={`line-clamp-2 text-xs whitespace-pre-line ${muted}`}>
                {section.content.split('\n').slice(0, 2).join('\n')}
              </p>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
