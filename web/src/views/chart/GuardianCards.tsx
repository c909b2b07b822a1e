// The guardian stems of the 調候法 with where each stands in the chart, and the harmful stems.
import type { Shugoshin, StemPresence } from '../../engine';
import { useTermLabel } from '../../storage/terminology';

/** How a stem stands in the chart: shown on a heavenly stem, held in a branch, or absent. */
export function presenceLabel(detail: StemPresence): '宿命に透干' | '蔵干に内蔵' | '命式に無し' {
  if (detail.tenkan) return '宿命に透干';
  if (detail.zokan) return '蔵干に内蔵';
  return '命式に無し';
}

const BADGE = {
  gold: 'bg-amber-100 text-amber-800 ring-1 ring-amber-300 dark:bg-amber-400/15 dark:text-amber-200 dark:ring-amber-400/40',
  indigo: 'bg-indigo-100 text-indigo-800 ring-1 ring-indigo-300 dark:bg-indigo-400/15 dark:text-indigo-200 dark:ring-indigo-400/40',
} as const;

const cardClass = 'flex flex-col gap-2 rounded-xl border border-stone-200 p-4 dark:border-slate-700';
const captionClass = 'text-xs font-medium text-slate-500 dark:text-slate-400';
const stemClass = 'font-serif text-3xl leading-none text-slate-900 dark:text-slate-50';

function Presence({ detail, tone }: { detail: StemPresence; tone: keyof typeof BADGE }) {
  const label = presenceLabel(detail);
  if (label === '命式に無し') return <span className="text-sm text-slate-500 dark:text-slate-400">命式に無し</span>;
  return <span className={`self-start rounded-full px-2 py-0.5 text-xs font-semibold ${BADGE[tone]}`}>{`✦ ${label}`}</span>;
}

export function GuardianCards({ shugoshin }: { shugoshin: Shugoshin }) {
  const term = useTermLabel();
  const presentImigami = shugoshin.detail.imigami.filter((d) => presenceLabel(d) !== '命式に無し');
  return (
    <div className="mt-3 grid gap-3 sm:grid-cols-3">
      <div className={cardClass} data-guardian="primary">
        <span className={captionClass}>{`第一${term('shugoshin')}`}</span>
        <span className={stemClass}>{shugoshin.primary}</span>
        <Presence detail={shugoshin.detail.primary} tone="gold" />
      </div>
      <div className={cardClass} data-guardian="secondary">
        <span className={captionClass}>{`第二${term('shugoshin')}`}</span>
        <span className={stemClass}>{shugoshin.secondary}</span>
        <Presence detail={shugoshin.detail.secondary} tone="indigo" />
      </div>
      <div className={cardClass} data-guardian="imigami">
        <span className={captionClass}>{term('imigami')}</span>
        <span className={stemClass}>{shugoshin.imigami.join('・')}</span>
        {presentImigami.length === 0 ? (
          <span className="text-sm text-slate-500 dark:text-slate-400">{`命式内に${term('imigami')}なし`}</span>
        ) : (
          presentImigami.map((d) => (
            <span key={d.target} className="text-sm text-amber-700 dark:text-amber-300">{`⚠ ${d.target} が${presenceLabel(d)}`}</span>
          ))
        )}
      </div>
    </div>
  );
}
