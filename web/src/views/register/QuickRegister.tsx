// The register above the tabs: registers the chart on screen and lists the clients as cards that
// are edited in place. Cards are drawn a batch at a time as the list scrolls, so a register of
// thousands opens and filters at once.
import { useEffect, useId, useMemo, useRef, useState, type UIEvent } from 'react';
import { useChartStore } from '../../storage/chartStore';
import { recordFromChart } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';
import { searchRecords } from '../../storage/searchRecords';
import { useTermLabel } from '../../storage/terminology';
import { CustomerCard } from './CustomerCard';
import { prepareRegisterGlyphs } from './registerGlyphs';
import { prepareTableRow } from './RegisterTable';
import { prepareTableOrder, quickOrder, QUICK_SORT_LABELS, type QuickSort } from './registerOrder';
import { StemFilter } from './StemFilter';
import { useFlashNotice } from '../widgets/FlashNotice';
import { FieldLabel, TextInput } from '../widgets/Field';
import { Section } from '../widgets/Section';
import { buttonPrimary, muted } from '../widgets/ui';

const REGISTERED_NOTICE_MS = 2500;
// The list shows about two and a half cards; more are drawn as it scrolls.
export const CARD_BATCH = 3;
// From this size on the list keeps its full height whatever a search finds, so typing in the search
// never moves the tabs below it.
const STEADY_FROM = 3;
const compactField =
  'rounded-lg border border-stone-300 bg-white px-2 py-1.5 text-sm text-slate-900 dark:border-slate-700 dark:bg-slate-950 dark:text-slate-100';

// Drawn rather than the magnifier emoji, which needs a colour emoji font the desktop may not have.
// Placed by `top` alone: the desktop's web engine lacks the translate property.
function MagnifierIcon() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 24 24"
      className="pointer-events-none absolute top-[calc(50%-0.5rem)] left-3 size-4 text-slate-400 dark:text-slate-500"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
    >
      <circle cx="11" cy="11" r="7" />
      <path d="m20 20-4-4" />
    </svg>
  );
}

export function QuickRegister() {
  const inputName = useChartStore((s) => s.input.name);
  const hasBundle = useChartStore((s) => s.bundle !== null);
  const records = useRegisterStore((s) => s.records);
  const schoolId = useChartStore((s) => s.schoolId);
  const status = useRegisterStore((s) => s.status);
  const error = useRegisterStore((s) => s.error);
  const [name, setName] = useState('');
  const [query, setQuery] = useState('');
  const [nikkan, setNikkan] = useState('');
  const [onlyKakuryoku, setOnlyKakuryoku] = useState(false);
  const [sort, setSort] = useState<QuickSort>('newest');
  const [armedId, setArmedId] = useState<string | null>(null);
  const [drawn, setDrawn] = useState(CARD_BATCH);
  const shown = useMemo(
    () => quickOrder(searchRecords(records, { query, nikkan, onlyKakuryoku, schoolId }), sort),
    [records, query, nikkan, onlyKakuryoku, schoolId, sort],
  );
  const stemLabel = useTermLabel()('nikkan');
  const steady = status === 'ready' && records.length >= STEADY_FROM;
  // In the list's steady area, a search that finds nobody hides the cards of the last one that found
  // someone instead of removing them, so the next keystroke fills the same cards rather than building
  // them anew. (A shorter list lets the area close up instead.)
  const lastFound = useRef(shown);
  if (shown.length > 0) lastFound.current = shown;
  const cards = shown.length > 0 || !steady ? shown : lastFound.current;
  const { notice, flash } = useFlashNotice(REGISTERED_NOTICE_MS);
  const nameId = useId();
  const searchId = useId();
  const stemId = useId();
  const sortId = useId();

  // A new filter or order starts again from its first cards.
  useEffect(() => setDrawn(CARD_BATCH), [query, nikkan, onlyKakuryoku, sort, schoolId]);
  const list = useRef<HTMLUListElement>(null);
  const listEnd = useRef<HTMLLIElement>(null);
  const drawMore = (event: UIEvent<HTMLElement>) => {
    const element = event.currentTarget;
    if (drawn < shown.length && element.scrollTop + element.clientHeight >= element.scrollHeight - 200) setDrawn((n) => n + CARD_BATCH);
  };
  // The end of the list coming within 200 px of view draws more: also when the cards are too short
  // to scroll (a small zoom). Watched after layout, so a keystroke never waits for a measurement.
  useEffect(() => {
    const root = list.current;
    const end = listEnd.current;
    if (!root || !end || drawn >= shown.length || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setDrawn((n) => n + CARD_BATCH);
      },
      { root, rootMargin: '0px 0px 200px 0px' },
    );
    observer.observe(end);
    return () => observer.disconnect();
  }, [drawn, shown]);

  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);
  // The table's sort ranks are worked out in idle time here too, so they are ready when the 名簿 tab
  // opens; not while the background tags replace the register batch after batch.
  const tagging = useRegisterStore((s) => s.migrating !== null);
  useEffect(() => (tagging ? undefined : prepareTableOrder(records, schoolId)), [records, schoolId, tagging]);
  useEffect(() => prepareRegisterGlyphs(records), [records]);
  useEffect(() => prepareTableRow(records, schoolId), [records, schoolId]);

  const register = async () => {
    const { bundle, input } = useChartStore.getState();
    if (!bundle) return;
    const registerStore = useRegisterStore.getState();
    await registerStore.save(recordFromChart(bundle.meishiki, name !== '' ? name : (input.name ?? '')));
    // A failed save keeps the typed name and shows the register's error instead.
    if (useRegisterStore.getState().error === null) {
      setName('');
      flash('名簿に登録しました。');
    }
  };

  return (
    <Section heading="顧客名簿（登録リスト）">
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <FieldLabel htmlFor={nameId} hidden>
          登録名
        </FieldLabel>
        <TextInput
          id={nameId}
          className="max-w-xs"
          placeholder={inputName ? `登録名（既定: ${inputName}）` : '登録名を入力（例: 山田 花子）'}
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <button type="button" className={buttonPrimary} disabled={!hasBundle} onClick={() => void register()}>
          ＋ この命式を名簿に登録
        </button>
        <span className={`text-sm ${muted}`}>{records.length}件</span>
      </div>
      {notice !== null && (
        <p
          role="status"
          className="mt-3 rounded-lg border border-emerald-300 bg-emerald-50 px-4 py-2 text-sm text-emerald-800 dark:border-emerald-800 dark:bg-emerald-950/50 dark:text-emerald-300"
        >
          {notice}
        </p>
      )}
      {error !== null && (
        <p
          role="alert"
          className="mt-3 rounded-lg border border-rose-300 bg-rose-50 px-4 py-2 text-sm text-rose-700 dark:border-rose-900 dark:bg-rose-950/50 dark:text-rose-300"
        >
          {error}
        </p>
      )}
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <FieldLabel htmlFor={searchId} hidden>
          名簿を検索
        </FieldLabel>
        <div className="relative w-full max-w-sm">
          <MagnifierIcon />
          <TextInput
            id={searchId}
            type="search"
            className="pl-9"
            placeholder="名前・メモ・鑑定日で検索..."
            value={query}
            onChange={(event) => setQuery(event.target.value)}
          />
        </div>
        <FieldLabel htmlFor={stemId} hidden>
          日干で絞り込み
        </FieldLabel>
        <StemFilter id={stemId} className={compactField} value={nikkan} onChange={setNikkan} />
        <label className="flex items-center gap-1.5 text-sm text-slate-700 dark:text-slate-300">
          <input
            type="checkbox"
            className="size-4 accent-amber-500"
            checked={onlyKakuryoku}
            onChange={(event) => setOnlyKakuryoku(event.target.checked)}
          />
          特別な格・局あり
        </label>
        <FieldLabel htmlFor={sortId} hidden>
          並び替え
        </FieldLabel>
        <select id={sortId} className={compactField} value={sort} onChange={(event) => setSort(event.target.value as QuickSort)}>
          {(Object.keys(QUICK_SORT_LABELS) as QuickSort[]).map((key) => (
            <option key={key} value={key}>
              {QUICK_SORT_LABELS[key]}
            </option>
          ))}
        </select>
        <span className={`text-sm ${muted}`}>表示 {shown.length}件</span>
      </div>
      <div className={steady ? 'mt-4 h-[450px] [contain:strict]' : 'mt-4'}>
        {/* Idle only for the moment before the first load starts. */}
        {(status === 'idle' || status === 'loading') && <p className={`text-sm ${muted}`}>読み込み中…</p>}
        {status === 'ready' && shown.length === 0 && (
          <p className={`text-sm ${muted}`}>
            {records.length === 0 ? '名簿はまだ空です。鑑定した命式を登録してみましょう。' : '条件に一致する登録がありません。'}
          </p>
        )}
        {cards.length > 0 && (
          <ul
            ref={list}
            aria-label="登録リスト"
            // Invisible rather than not displayed: the hidden cards keep their layout for the next search.
            style={shown.length === 0 ? { visibility: 'hidden' } : undefined}
            className="flex max-h-[450px] flex-col gap-3 overflow-y-auto pr-1"
            onScroll={drawMore}
          >
            {cards.slice(0, drawn).map((record, place) => (
              // Keyed by place: a new search fills the cards drawn already with its clients, rather
              // than removing them and building new ones (their fields and buttons) from scratch.
              <CustomerCard
                key={place}
                record={record}
                schoolId={schoolId}
                stemLabel={stemLabel}
                armed={armedId === record.id}
                onArm={setArmedId}
              />
            ))}
            <li ref={listEnd} aria-hidden="true" className="-mt-3 h-px shrink-0" />
          </ul>
        )}
      </div>
    </Section>
  );
}
