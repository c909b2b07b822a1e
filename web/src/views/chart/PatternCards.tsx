// The special patterns of the chart, one card each in the engine's order, or the line that says
// the chart has none.
import type { Kakukyoku } from '../../engine';
import { useReplaceTerms, useTermLabel } from '../../storage/terminology';

// Plain sRGB gradients: the host's web engine cannot interpolate in oklab.
const FRAME = {
  kaku: 'linear-gradient(135deg, #fcd34d, #eab308 50%, #d97706)',
  kyoku: 'linear-gradient(135deg, #a78bfa, #a855f7 50%, #c026d3)',
} as const;

const CHIP = {
  kaku: 'bg-amber-100 text-amber-800 dark:bg-amber-400/15 dark:text-amber-200',
  kyoku: 'bg-violet-100 text-violet-800 dark:bg-violet-400/15 dark:text-violet-200',
} as const;

export function PatternCards({ patterns }: { patterns: readonly Kakukyoku[] }) {
  const term = useTermLabel();
  const replace = useReplaceTerms();
  if (patterns.length === 0) {
    return <p className="mt-3 text-sm text-slate-600 dark:text-slate-300">特別な格・局：なし（通常命式）</p>;
  }
  return (
    <ul className="mt-3 grid gap-3 md:grid-cols-2">
      {patterns.map((pattern) => (
        <li key={pattern.id} data-pattern={pattern.id} className="rounded-xl p-[1.5px]" style={{ backgroundImage: FRAME[pattern.type] }}>
          <div className="h-full rounded-[11px] bg-white p-4 dark:bg-slate-900">
            <div className="flex items-center gap-2">
              <span className={`rounded-full px-2 py-0.5 text-[11px] font-semibold ${CHIP[pattern.type]}`}>
                {term(pattern.type === 'kaku' ? 'kakuho' : 'kyokuho')}
              </span>
              <span className="font-serif text-lg text-slate-900 dark:text-slate-50">{pattern.name}</span>
              <span aria-hidden="true" className={pattern.type === 'kaku' ? 'text-amber-500' : 'text-violet-500'}>
                ✦
              </span>
            </div>
            <p className="mt-2 text-sm leading-relaxed text-slate-600 dark:text-slate-300">{replace.text(pattern.description)}</p>
          </div>
        </li>
      ))}
    </ul>
  );
}
