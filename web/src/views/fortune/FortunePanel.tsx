// The 運勢 tab: a switcher over five views of the current chart's fortunes. Today's date is read
// once here and handed to every view, so one render never mixes two days.
import { useId, useMemo, useState } from 'react';
import { dayCardReading, dayFortuneRows, monthFortuneRows, strongestRelation, type ChartBundle } from '../../engine';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { useStarLabel } from '../../storage/terminology';
import { useToday } from '../widgets/today';
import { muted } from '../widgets/ui';
import { accentFor } from './accent';
import { ageBasisOf, ageTexts } from './ages';
import { DaiunView } from './DaiunView';
import { DayCards } from './DayCards';
import { HyakunenView } from './HyakunenView';
import { MonthTimeline } from './MonthTimeline';
import { NenunTable } from './NenunTable';

export type FortuneViewId = 'daiun' | 'nenun' | 'hyakunen' | 'getsuun' | 'nichiun';

export const FORTUNE_VIEWS: readonly { id: FortuneViewId; label: string }[] = [
  { id: 'daiun', label: '大運' },
  { id: 'nenun', label: '年運' },
  { id: 'hyakunen', label: '100年運' },
  { id: 'getsuun', label: '月運' },
  { id: 'nichiun', label: '日運' },
];

function Switcher({ value, onChoose, idBase }: { value: FortuneViewId; onChoose(id: FortuneViewId): void; idBase: string }) {
  return (
    <div
      role="tablist"
      aria-label="運勢の期間切り替え"
      className="grid grid-cols-5 gap-1 rounded-xl bg-stone-100 p-1 dark:bg-slate-800"
    >
      {FORTUNE_VIEWS.map((view) => {
        const selected = view.id === value;
        return (
          <button
            key={view.id}
            type="button"
            role="tab"
            id={`${idBase}-${view.id}`}
            aria-selected={selected}
            aria-controls={`${idBase}-panel`}
            onClick={() => onChoose(view.id)}
            className={`rounded-lg px-2 py-1.5 text-sm font-medium transition-colors ${
              selected
                ? 'bg-white text-slate-900 shadow-sm dark:bg-slate-100 dark:text-slate-900'
                : 'text-slate-600 hover:bg-white/60 dark:text-slate-300 dark:hover:bg-slate-700'
            }`}
          >
            {view.label}
          </button>
        );
      })}
    </div>
  );
}

function NenunView({ bundle, currentYear }: { bundle: ChartBundle; currentYear: number }) {
  const mode = ageBasisOf(usePreferencesStore((s) => s.ageDisplayMode));
  const starLabel = useStarLabel();
  const { meishiki, nenun } = bundle;
  const ages = useMemo(
    () => ageTexts(nenun.map((row) => row.at.year), meishiki.input.date.year, meishiki.koyomi.setsunen, mode),
    [nenun, meishiki, mode],
  );
  return <NenunTable rows={nenun} ages={ages} currentYear={currentYear} starLabel={starLabel} />;
}

function GetsuunView({ bundle, today }: { bundle: ChartBundle; today: ReturnType<typeof useToday> }) {
  const accent = accentFor(usePreferencesStore((s) => s.pdfTheme));
  const starLabel = useStarLabel();
  const { meishiki } = bundle;
  const rows = useMemo(() => monthFortuneRows(meishiki, today.year, 1, 12), [meishiki, today.year]);
  const strongest = useMemo(() => rows.map((row) => strongestRelation(row.isohou)), [rows]);
  return (
    <div className="flex flex-col gap-3">
      <p className={`text-sm ${muted}`}>{today.year}年 月運タイムライン（巡る星と宿命三柱との位相法）</p>
      <MonthTimeline rows={rows} strongest={strongest} today={today} accent={accent} starLabel={starLabel} />
    </div>
  );
}

function NichiunView({ bundle, today }: { bundle: ChartBundle; today: ReturnType<typeof useToday> }) {
  const accent = accentFor(usePreferencesStore((s) => s.pdfTheme));
  const { meishiki } = bundle;
  const rows = useMemo(() => dayFortuneRows(meishiki, today, 7), [meishiki, today]);
  const readings = useMemo(() => rows.map((row) => dayCardReading(row.isohou, row.kanshi.kan)), [rows]);
  return (
    <div className="flex flex-col gap-3">
      <p className={`text-sm ${muted}`}>本日からの7日間の運気（日干支 × 宿命三柱）</p>
      <DayCards rows={rows} readings={readings} today={today} accent={accent} />
    </div>
  );
}

function HyakunenPane({ bundle, currentYear }: { bundle: ChartBundle; currentYear: number }) {
  const mode = ageBasisOf(usePreferencesStore((s) => s.ageDisplayMode));
  const starLabel = useStarLabel();
  return <HyakunenView bundle={bundle} currentYear={currentYear} ageMode={mode} starLabel={starLabel} />;
}

function DaiunPane({ bundle }: { bundle: ChartBundle }) {
  const starLabel = useStarLabel();
  return <DaiunView daiun={bundle.daiun} starLabel={starLabel} />;
}

/** The chosen view is the panel's own and starts at 大運 each time the tab is shown. */
export function FortunePanel({ bundle }: { bundle: ChartBundle }) {
  const [view, setView] = useState<FortuneViewId>('daiun');
  const today = useToday();
  const idBase = useId();
  return (
    <div className="mt-4 flex flex-col gap-4">
      <Switcher value={view} onChoose={setView} idBase={idBase} />
      <div role="tabpanel" id={`${idBase}-panel`} aria-labelledby={`${idBase}-${view}`}>
        {view === 'daiun' && <DaiunPane bundle={bundle} />}
        {view === 'nenun' && <NenunView bundle={bundle} currentYear={today.year} />}
        {view === 'hyakunen' && <HyakunenPane bundle={bundle} currentYear={today.year} />}
        {view === 'getsuun' && <GetsuunView bundle={bundle} today={today} />}
        {view === 'nichiun' && <NichiunView bundle={bundle} today={today} />}
      </div>
    </div>
  );
}
