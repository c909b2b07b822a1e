// One client of the quick register. Name, reading dates and memo are edited in place; every change
// goes through the register's `update`, so quick successive edits build on each other.
import { memo, useState, type KeyboardEvent } from 'react';
import { cutName, localDate, type CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';
import { tagsFor } from '../../storage/schoolTags';
import { openAsClient, sendAsPartner } from './openClient';
import { buttonDanger, buttonSecondary, field, muted } from '../widgets/ui';

let japaneseDate: Intl.DateTimeFormat | null = null;

/** A registration instant as the local date in Japanese form, such as 2024/5/1. */
export const registeredOn = (createdAt: number) => (japaneseDate ??= new Intl.DateTimeFormat('ja-JP')).format(createdAt);

export const genderLabel = (gender: string) => (gender === 'male' ? '男性' : '女性');

const change = (id: string, edit: (record: CustomerRecord) => CustomerRecord) =>
  void useRegisterStore.getState().update(id, edit);

const chip =
  'rounded-full border border-amber-300 bg-amber-50 px-2 py-0.5 text-xs text-amber-800 dark:border-amber-400/40 dark:bg-amber-400/10 dark:text-amber-200';
const smallButton = `${buttonSecondary} px-2 py-1 text-xs`;

interface Draft {
  id: string;
  text: string;
}

interface CustomerCardProps {
  record: CustomerRecord;
  schoolId: string;
  stemLabel: string;
  armed: boolean;
  onArm(id: string | null): void;
}

export const CustomerCard = memo(function CustomerCard({ record, schoolId, stemLabel, armed, onArm }: CustomerCardProps) {
  const { id } = record;
  const tag = tagsFor(record, schoolId);
  const dates = record.kanteiDates ?? [];
  // Drafts exist only while the reader types; otherwise the fields show the stored record. A card
  // stays in its place when the list changes and then shows another client, so each draft belongs
  // to the client it was typed for.
  const [nameDraft, setNameDraft] = useState<Draft | null>(null);
  const [memoDraft, setMemoDraft] = useState<Draft | null>(null);
  const name = nameDraft?.id === id ? nameDraft.text : null;
  const memoText = memoDraft?.id === id ? memoDraft.text : null;

  const leaveName = () => {
    if (name === null) return;
    const trimmed = name.trim();
    setNameDraft(null);
    if (trimmed !== '') change(id, (r) => ({ ...r, name: cutName(trimmed) }));
  };

  const leaveMemo = () => {
    const memo = memoText ?? record.memo ?? '';
    setMemoDraft(null);
    // A memo that could not be stored stays in the field (the register shows why).
    void useRegisterStore
      .getState()
      .update(id, (r) => ({ ...r, memo }))
      .then((saved) => {
        if (!saved) setMemoDraft((current) => current ?? { id, text: memo });
      });
  };

  const setDate = (at: number, value: string) => {
    // A cleared date field is not a reading date; the stored date stays.
    if (value === '') return;
    change(id, (r) => ({ ...r, kanteiDates: (r.kanteiDates ?? []).map((d, i) => (i === at ? value : d)) }));
  };

  // Deleting acts on the press itself, so it cannot be half-done by a drag off the button.
  const pressDelete = () => {
    if (armed) {
      onArm(null);
      void useRegisterStore.getState().remove(id);
    } else onArm(id);
  };
  const keyDelete = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    pressDelete();
  };

  return (
    <li className="rounded-xl border border-stone-200 bg-stone-50/60 p-4 dark:border-slate-800 dark:bg-slate-950/40">
      <div className="flex flex-wrap items-center gap-2">
        <input
          type="text"
          aria-label={`${record.name} の登録名`}
          placeholder="登録名"
          maxLength={100}
          autoComplete="off"
          className="min-w-0 flex-1 rounded-md border border-transparent bg-transparent px-1 py-0.5 font-serif text-base font-semibold text-slate-900 hover:border-stone-300 focus:border-amber-500 focus:outline-none dark:text-slate-100 dark:hover:border-slate-700"
          value={name ?? record.name}
          onChange={(event) => setNameDraft({ id, text: event.target.value })}
          onBlur={leaveName}
        />
        {tag.nikkan !== '' && <span className={chip}>{`${stemLabel} ${tag.nikkan}`}</span>}
        {tag.kakuryoku.map((pattern, i) => (
          <span key={i} className={chip}>{`✦ ${pattern}`}</span>
        ))}
      </div>
      <p className={`mt-1 text-xs ${muted}`}>
        {`生年月日: ${record.birthday} ${record.birthtime ?? '（時刻不明）'}・${genderLabel(record.gender)}`}
        <span className="ml-2">{`(登録: ${registeredOn(record.createdAt)})`}</span>
      </p>
      <div className="mt-3 flex flex-wrap gap-2">
        <button type="button" className={smallButton} onClick={() => openAsClient(record)}>
          本人として開く
        </button>
        <button type="button" className={smallButton} onClick={() => sendAsPartner(record)}>
          相性お相手
        </button>
        <button
          type="button"
          aria-label={`${record.name} を削除`}
          className={armed ? `${buttonDanger} px-2 py-1 text-xs` : smallButton}
          onMouseDown={(event) => {
            if (event.button === 0) pressDelete();
          }}
          onKeyDown={keyDelete}
          onMouseLeave={() => {
            if (armed) onArm(null);
          }}
        >
          {armed ? '本当に削除？' : '削除'}
        </button>
      </div>
      <div className="mt-3 flex flex-wrap items-center gap-2 text-xs">
        <span className={muted}>鑑定履歴:</span>
        {dates.map((date, i) => (
          <span key={i} className="inline-flex items-center gap-1">
            <label className={muted}>
              {`${i + 1}回目:`}
              <input
                type="date"
                className="ml-1 rounded-md border border-stone-300 bg-white px-1 py-0.5 text-xs text-slate-800 dark:border-slate-700 dark:bg-slate-900 dark:text-slate-100 dark:[color-scheme:dark]"
                value={date}
                onChange={(event) => setDate(i, event.target.value)}
              />
            </label>
            {dates.length > 1 && (
              <button
                type="button"
                aria-label={`${i + 1}回目の鑑定日を削除`}
                className="rounded px-1 text-slate-400 hover:text-rose-600 dark:hover:text-rose-300"
                onClick={() => change(id, (r) => ({ ...r, kanteiDates: (r.kanteiDates ?? []).filter((_, j) => j !== i) }))}
              >
                ×
              </button>
            )}
          </span>
        ))}
        <button
          type="button"
          className="rounded px-1 text-amber-700 hover:underline dark:text-amber-300"
          onClick={() => change(id, (r) => ({ ...r, kanteiDates: [...(r.kanteiDates ?? []), localDate(Date.now())] }))}
        >
          ＋ 履歴を追加
        </button>
      </div>
      <textarea
        aria-label={`${record.name} のメモ`}
        rows={2}
        className={`${field} mt-3 resize-y text-sm`}
        placeholder="相談内容、お悩み、鑑定時のメモをここに記録できます（自動保存）..."
        value={memoText ?? record.memo ?? ''}
        onChange={(event) => setMemoDraft({ id, text: event.target.value })}
        onBlur={leaveMemo}
      />
    </li>
  );
});
