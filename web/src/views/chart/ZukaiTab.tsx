// The 図解 tab: the 相剋比和図 with its legend and diagonal switch, and the 立体陰占図.
import { useMemo, useState } from 'react';
import { soukokuGraph, type Insen } from '../../engine';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { RELATION_COLORS } from './drawings/colors';
import { LayerDiagram } from './drawings/LayerDiagram';
import { SoukokuDiagram } from './drawings/SoukokuDiagram';

const LEGEND = [
  ['sousei', '相生（生じる→受ける）'],
  ['soukoku', '相剋（剋す→受ける）'],
  ['hiwa', '比和（同じ五行）'],
] as const;

const panel = 'flex flex-col gap-3 rounded-xl border border-stone-200 p-4 dark:border-slate-700';
const panelHeading = 'font-serif text-base text-slate-800 dark:text-slate-100';
const drawing = 'mx-auto w-full max-w-md text-slate-800 dark:text-slate-100';

export function ZukaiTab({ insen }: { insen: Insen }) {
  const graph = useMemo(() => soukokuGraph(insen), [insen]);
  // Not remembered: every visit starts with the nine same-row and same-pillar edges only.
  const [diagonal, setDiagonal] = useState(false);
  return (
    <Section heading="図解（相剋比和図・立体陰占図）">
      <div className="mt-4 grid gap-4 lg:grid-cols-2">
        <div className={panel}>
          <h3 className={panelHeading}>相剋比和図</h3>
          <p className={`text-xs ${muted}`}>陰占六字の五行関係。エネルギーの流れ（相生）とぶつかり（相剋）を俯瞰します。</p>
          <SoukokuDiagram graph={graph} showDiagonal={diagonal} className={drawing} />
          <ul className="flex flex-wrap gap-x-4 gap-y-1 text-xs text-slate-600 dark:text-slate-300" aria-label="凡例">
            {LEGEND.map(([kind, caption]) => (
              <li key={kind} className="flex items-center gap-1.5" data-legend={kind}>
                <span className="inline-block h-1 w-5 rounded-full" style={{ backgroundColor: RELATION_COLORS[kind] }} />
                <span>{caption}</span>
                <span className="font-semibold tabular-nums">{graph.counts[kind]}</span>
              </li>
            ))}
          </ul>
          <label className="flex items-center gap-2 text-xs text-slate-600 dark:text-slate-300">
            <input type="checkbox" checked={diagonal} onChange={(e) => setDiagonal(e.target.checked)} className="accent-amber-500" />
            斜めの関係（異柱の干-支）も表示する
          </label>
        </div>
        <div className={panel}>
          <h3 className={panelHeading}>立体陰占図</h3>
          <p className={`text-xs ${muted}`}>
            天（天干）・地（地支）・蔵（二十八元）の三層構造。柱ごとの天地の関係を 生・剋・比のバッジで示し、選出蔵干をリングで強調します。
          </p>
          <LayerDiagram insen={insen} className={drawing} />
          <p className={`text-xs ${muted}`}>
            縦の破線は同柱の天干と地支の五行関係（
            <span style={{ color: RELATION_COLORS.sousei }} className="font-bold">
              生
            </span>
            =相生・
            <span style={{ color: RELATION_COLORS.soukoku }} className="font-bold">
              剋
            </span>
            =相剋・
            <span style={{ color: RELATION_COLORS.hiwa }} className="font-bold">
              比
            </span>
            =比和）を表します。
          </p>
        </div>
      </div>
    </Section>
  );
}
