// The グラフ tab: the 数理法 energy as tiles, the five-phase donut with its legend, the 6 × 3 score
// table and the caption.
import { BRANCHES, STEMS, type Insen, type Suuriho, type SuurihoRow } from '../../engine';
import { useStarLabel } from '../../storage/terminology';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { BalanceDonut, PHASE_ORDER } from './drawings/BalanceDonut';
import { phaseColor } from './drawings/colors';

export const SOURCE_LABELS: Record<SuurihoRow['source'], string> = {
  yearKan: '年干',
  monthKan: '月干',
  dayKan: '日干',
  yearZokan: '年支蔵干',
  monthZokan: '月支蔵干',
  dayZokan: '日支蔵干',
};

export type ScoreShade = 'strong' | 'light' | 'neutral' | 'faint';

/** 11 and more is the strongest accent, 9–10 light, 5–8 neutral, below 5 faint. */
export function scoreShade(points: number): ScoreShade {
  if (points >= 11) return 'strong';
  if (points >= 9) return 'light';
  if (points >= 5) return 'neutral';
  return 'faint';
}

const SHADE_CLASS: Record<ScoreShade, string> = {
  strong: 'bg-amber-600 font-bold text-white dark:bg-amber-500 dark:text-slate-950',
  light: 'bg-amber-100 text-amber-900 dark:bg-amber-400/20 dark:text-amber-100',
  neutral: 'bg-stone-100 text-slate-700 dark:bg-slate-800 dark:text-slate-200',
  faint: 'text-slate-400 dark:text-slate-500',
};

const Dot = ({ gogyo, title }: { gogyo: string; title?: string }) => (
  <span
    className="inline-block size-2.5 shrink-0 rounded-full align-middle"
    style={{ backgroundColor: phaseColor(gogyo) }}
    title={title}
    aria-hidden={title ? undefined : true}
  />
);

function Tile({ caption, children, note }: { caption: string; children: React.ReactNode; note?: string }) {
  return (
    <div className="rounded-xl bg-stone-50 px-4 py-3 dark:bg-slate-800/50">
      <div className={`text-[11px] ${muted}`}>{caption}</div>
      <div className="mt-1 flex items-center gap-1.5 font-serif text-xl text-slate-900 dark:text-slate-50">{children}</div>
      {note && <div className={`mt-0.5 text-[11px] ${muted}`}>{note}</div>}
    </div>
  );
}

export function GraphTab({ suuriho, insen }: { suuriho: Suuriho; insen: Insen }) {
  const star = useStarLabel();
  const { total, byGogyo, dominant, breakdown } = suuriho;
  const dominantPoints = byGogyo[dominant as keyof typeof byGogyo] ?? 0;
  const share = total > 0 ? Math.round((dominantPoints / total) * 100) : 0;
  const branchOf = (pillar: 'year' | 'month' | 'day') => BRANCHES[insen.pillars[pillar].shi];

  return (
    <Section heading="数理法エネルギー（五行の点数化）">
      <div className="mt-4 grid gap-3 sm:grid-cols-3">
        <Tile caption="総エネルギー量" note="6干×3支＝18点数の合計">
          <span data-total>{total}</span>
          <span className="text-sm">点</span>
        </Tile>
        <Tile caption="主成分（最大五行）">
          <Dot gogyo={dominant} />
          <span>{`${dominant}性`}</span>
          <span className="text-sm">{`${dominantPoints}点（${share}%）`}</span>
        </Tile>
        <Tile caption="1干あたり平均" note={`最大36点（${star('天将星')}×3）`}>
          <span>{(total / 6).toFixed(1)}</span>
          <span className="text-sm">点</span>
        </Tile>
      </div>

      <div className="mt-5 flex flex-col items-center gap-4 sm:flex-row sm:justify-center sm:gap-10">
        <BalanceDonut values={byGogyo} centerLabel="エネルギー" className="w-72 max-w-full text-slate-800 dark:text-slate-100" />
        <ul className="flex flex-row flex-wrap gap-3 text-sm sm:flex-col sm:gap-1.5" aria-label="五行の凡例">
          {PHASE_ORDER.map((phase) => (
            <li key={phase} className="flex items-center gap-2 text-slate-700 dark:text-slate-200">
              <Dot gogyo={phase} />
              <span>{`${phase} ${byGogyo[phase]}点`}</span>
            </li>
          ))}
        </ul>
      </div>

      <h3 className="mt-6 font-serif text-base text-slate-800 dark:text-slate-100">数理法内訳（6干 × 3支 ＝ 18点数）</h3>
      <div className="mt-2 overflow-x-auto">
        <table className="w-full border-collapse text-center text-sm" aria-label="数理法内訳">
          <thead>
            <tr className="border-b border-stone-200 text-xs text-slate-500 dark:border-slate-700 dark:text-slate-400">
              <th scope="col" className="px-2 py-2 text-left font-medium">
                干（出どころ）
              </th>
              <th scope="col" className="px-2 py-2 font-medium">{`対 年支（${branchOf('year')}）`}</th>
              <th scope="col" className="px-2 py-2 font-medium">{`対 月支（${branchOf('month')}）`}</th>
              <th scope="col" className="px-2 py-2 font-medium">{`対 日支（${branchOf('day')}）`}</th>
              <th scope="col" className="px-2 py-2 font-medium">小計</th>
            </tr>
          </thead>
          <tbody>
            {breakdown.map((row) => (
              <tr key={row.source} className="border-b border-stone-100 dark:border-slate-800" data-source={row.source}>
                <th scope="row" className="px-2 py-1.5 text-left font-normal text-slate-700 dark:text-slate-200">
                  <span className="flex items-center gap-2">
                    <Dot gogyo={row.gogyo} title={`${row.gogyo}性`} />
                    <span className="font-serif text-lg text-slate-900 dark:text-slate-50">{STEMS[row.kan]}</span>
                    <span className={`text-xs ${muted}`}>{`${SOURCE_LABELS[row.source]}・${row.gogyo}性`}</span>
                  </span>
                </th>
                {row.points.map((points, i) => (
                  <td key={i} className="px-1 py-1">
                    <span data-shade={scoreShade(points)} className={`block rounded-md py-1 tabular-nums ${SHADE_CLASS[scoreShade(points)]}`}>
                      {points}
                    </span>
                  </td>
                ))}
                <td className="px-2 py-1 font-semibold tabular-nums text-slate-800 dark:text-slate-100">{row.subtotal}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr className="border-t-2 border-stone-300 dark:border-slate-600">
              <th scope="row" className="px-2 py-2 text-left text-xs font-semibold text-slate-700 dark:text-slate-200">
                総エネルギー量
              </th>
              <td colSpan={3} className="px-2 py-2 text-xs text-slate-600 dark:text-slate-300">
                {PHASE_ORDER.map((phase) => `${phase}${byGogyo[phase]}`).join('・')}
              </td>
              <td className="px-2 py-2 font-bold tabular-nums text-slate-900 dark:text-slate-50" data-footer-total>
                {total}
              </td>
            </tr>
          </tfoot>
        </table>
      </div>
      <p className={`mt-4 text-xs ${muted}`}>
        命式中の6つの干（天干3・選出蔵干3）を三支それぞれと掛け合わせた 十二大従星のエネルギー点数（高尾学派標準表）を五行別に集計しています。
      </p>
    </Section>
  );
}
