// The workspace as far as it is built: the current chart's three pillars and governing term,
// or the reason there is no chart.
import { useEffect } from 'react';
import { pillarLabel, type ChartBundle } from '../engine';
import { useChartStore } from '../storage/chartStore';
import { useTermLabel } from '../storage/terminology';

const PILLARS = [
  ['year', '年柱'],
  ['month', '月柱'],
  ['day', '日柱'],
] as const;

let firstChartMarked = false;

export default function Workspace() {
  const bundle = useChartStore((s) => s.bundle);
  const error = useChartStore((s) => s.error);

  // The host prints to PDF only once this is set; the mark lets the load time be measured.
  useEffect(() => {
    if (firstChartMarked || (!bundle && !error)) return;
    firstChartMarked = true;
    document.documentElement.dataset.vesperaReady = 'true';
    performance.mark?.('vespera-first-chart');
  }, [bundle, error]);

  return (
    <div className="min-h-screen bg-slate-50 text-slate-900 dark:bg-slate-950 dark:text-slate-100">
      <main className="mx-auto flex max-w-3xl flex-col gap-6 px-6 py-10">
        <header className="flex items-baseline gap-3">
          <span aria-hidden="true" className="text-amber-500 dark:text-amber-300">
            ✦
          </span>
          <h1 className="font-serif text-2xl tracking-[0.3em]">VESPERA</h1>
        </header>
        {error !== null && (
          <p role="alert" className="rounded-lg border border-red-300 bg-red-50 px-4 py-3 text-sm text-red-700 dark:border-red-900 dark:bg-red-950/50 dark:text-red-300">
            {error}
          </p>
        )}
        {bundle ? <ChartSummary bundle={bundle} /> : <p className="text-sm text-slate-500">入力内容を確認してください。</p>}
      </main>
    </div>
  );
}

function ChartSummary({ bundle }: { bundle: ChartBundle }) {
  const label = useTermLabel();
  const { koyomi, insen } = bundle.meishiki;
  return (
    <section aria-label={label('insen')} className="rounded-xl border border-slate-200 bg-white p-6 dark:border-slate-800 dark:bg-slate-900">
      <h2 className="mb-4 text-sm font-semibold text-slate-500 dark:text-slate-400">{label('insen')}</h2>
      <dl className="grid grid-cols-3 gap-4 text-center">
        {PILLARS.map(([key, name]) => (
          <div key={key} data-pillar={key}>
            <dt className="text-xs text-slate-500 dark:text-slate-400">{name}</dt>
            <dd className="mt-1 font-serif text-3xl">{pillarLabel(insen.pillars[key])}</dd>
          </div>
        ))}
      </dl>
      <p className="mt-4 text-sm text-slate-600 dark:text-slate-300">
        節入り: {koyomi.governingSekki.name}（{koyomi.daysFromSetsuiri}日目）
      </p>
    </section>
  );
}
