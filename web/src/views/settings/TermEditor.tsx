// The reader's own names for terms and star names. A name is stored when its field is left, so
// each keystroke does not redraw every chart view.
import { useEffect, useId, useMemo, useState } from 'react';
import { termDefinitions, type TermDefinition } from '../../engine';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { field, muted } from '../widgets/ui';

const INTRO =
  'お使いの流派・教室の呼び方に合わせて用語を書き換えられます。空欄にすると標準に戻ります。 変更は画面とPDF鑑定書の両方に即時反映されます。';
const JUSEI_NOTE = '四柱推命の十二運星（胎・養・長生…）で呼び替えたい場合はヒントの対応を参考にしてください。';
// Star names are replaced inside reading texts too (short forms included); only a client's own
// texts and the old common module texts are left as written, so the note says exactly that.
const FOOTER =
  '※星名の変更は人体星図・運勢表・PDFの表組みに加え、鑑定文の本文にも自動で反映されます（「貫索」のような略した書き方も置き換わります）。 カルテ（顧客専用の書き換え文）と旧版の共通テンプレートの文章は、書かれたとおりに表示されます。';

const GROUPS: { group: TermDefinition['group']; heading: string; note?: string }[] = [
  { group: 'term', heading: '基本用語' },
  { group: 'shusei', heading: '十大主星の星名' },
  { group: 'jusei', heading: '十二大従星の星名', note: JUSEI_NOTE },
];

const overridden = (label: string | undefined) => typeof label === 'string' && label.trim() !== '';

function TermRow({ term }: { term: TermDefinition }) {
  const stored = usePreferencesStore((s) => s.labelOverrides[term.key]);
  const setLabelOverride = usePreferencesStore((s) => s.setLabelOverride);
  const [draft, setDraft] = useState(stored ?? '');
  const id = useId();
  const changed = overridden(stored);
  useEffect(() => setDraft(stored ?? ''), [stored]);

  const leave = () => {
    if (draft.trim() !== (stored ?? '').trim()) setLabelOverride(term.key, draft);
    else setDraft(stored ?? '');
  };

  return (
    <div className="grid grid-cols-[9rem_minmax(8rem,1fr)_3.5rem] items-center gap-3 border-b border-stone-100 py-2 dark:border-slate-800">
      <label htmlFor={id} className="flex flex-col">
        <span className={changed ? 'text-slate-400 line-through dark:text-slate-500' : 'text-slate-800 dark:text-slate-100'}>
          {term.defaultLabel}
        </span>
        {term.hint !== '' && <span className={`text-xs ${muted}`}>{term.hint}</span>}
      </label>
      <input
        id={id}
        type="text"
        autoComplete="off"
        className={`${field} placeholder:text-slate-400 dark:placeholder:text-slate-600`}
        placeholder={`標準: ${term.defaultLabel}`}
        value={draft}
        onChange={(event) => setDraft(event.target.value)}
        onBlur={leave}
      />
      <span className="text-right">
        {changed && (
          <span className="rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300">
            変更中
          </span>
        )}
      </span>
    </div>
  );
}

export function TermEditor() {
  const terms = useMemo(() => termDefinitions(), []);
  const changedCount = usePreferencesStore((s) => Object.values(s.labelOverrides).filter(overridden).length);
  const resetLabelOverrides = usePreferencesStore((s) => s.resetLabelOverrides);
  return (
    <div className="mt-3 flex flex-col gap-4 text-sm">
      <p className={muted}>{INTRO}</p>
      {changedCount > 0 && (
        <div>
          <ConfirmButton
            label={`すべて標準に戻す（${changedCount}件変更中）`}
            confirmLabel="本当に全て戻す？（もう一度押す）"
            onConfirm={resetLabelOverrides}
          />
        </div>
      )}
      {GROUPS.map(({ group, heading, note }) => (
        <fieldset key={group} className="flex flex-col">
          <legend className="mb-1 font-semibold text-slate-700 dark:text-slate-200">{heading}</legend>
          {note && <p className={`mb-2 text-xs ${muted}`}>{note}</p>}
          <div className="grid gap-x-8 lg:grid-cols-2">
            {terms
              .filter((term) => term.group === group)
              .map((term) => (
                <TermRow key={term.key} term={term} />
              ))}
          </div>
        </fieldset>
      ))}
      <p className={`text-xs ${muted}`}>{FOOTER}</p>
    </div>
  );
}
