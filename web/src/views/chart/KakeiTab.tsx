// The 家系 tab: the family tree of the twelve family stems, the count of members present in the
// chart, the member table and the derivations.
import { useMemo } from 'react';
import { familyStems, STEMS, type FamilyEntry, type Meishiki } from '../../engine';
import { useStarLabel } from '../../storage/terminology';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { FamilyTree } from './drawings/FamilyTree';

export const POSITION_LABELS: Record<string, string> = {
  'year-kan': '年干',
  'month-kan': '月干',
  'day-kan': '日干',
  'year-zokan': '年支蔵干',
  'month-zokan': '月支蔵干',
  'day-zokan': '日支蔵干',
};

/** "日干" for the person, the positions holding the member's stem, or "なし". */
export function whereInChart(entry: FamilyEntry): string {
  if (entry.id === 'honnin') return '日干';
  return entry.presence.length > 0 ? entry.presence.map((id) => POSITION_LABELS[id] ?? id).join('・') : 'なし';
}

const stemWithNature = (entry: FamilyEntry) => `${STEMS[entry.kan]}（${entry.gogyo}${entry.inyo === '陽' ? '＋' : '−'}）`;

/** 本人 grey, members present in the chart amber. */
export const rowShade = (entry: FamilyEntry): 'self' | 'present' | null =>
  entry.id === 'honnin' ? 'self' : entry.presence.length > 0 ? 'present' : null;
const SHADE_CLASS = { self: 'bg-stone-100 dark:bg-slate-800', present: 'bg-amber-50 dark:bg-amber-400/10', none: '' } as const;

export function KakeiTab({ meishiki }: { meishiki: Meishiki }) {
  const star = useStarLabel();
  const family = useMemo(() => familyStems(meishiki), [meishiki]);
  const gold = 'font-semibold text-amber-600 dark:text-amber-300';
  return (
    <Section heading="家系（六親法・十二親干法）">
      <p className="mt-2 text-sm leading-relaxed text-slate-600 dark:text-slate-300">
        {`十二親干法による家系図（${family.gender === 'male' ? '男命' : '女命'}）。`}
        <span className={gold}>◆ゴールドのリング</span>
        は、その家族を表す干が命式六字（天干3・選出蔵干3）の中に現れていること＝ 縁の深さが命式に刻まれていることを示します。
      </p>
      <div className="mx-auto mt-4 w-full max-w-md text-slate-800 dark:text-slate-100">
        <FamilyTree family={family} />
      </div>
      <p className="mt-3 text-sm text-slate-700 dark:text-slate-200">
        命式に現れる親干:
        <span className={`mx-1 font-serif text-lg ${gold}`} data-present-count>
          {family.presentCount}
        </span>
        / 11（本人を除く）— 多いほど家系・肉親との縁が命式に強く刻まれているとされます。
      </p>
      <div className="mt-3 overflow-x-auto">
        <table className="w-full border-collapse text-left text-sm" aria-label="十二親干法の一覧">
          <thead>
            <tr className="border-b border-stone-200 text-xs text-slate-500 dark:border-slate-700 dark:text-slate-400">
              {['関係', '親干', '十大主星', '命式中の所在'].map((h) => (
                <th key={h} scope="col" className="px-3 py-2 font-medium">
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {family.entries.map((entry) => (
              <tr
                key={entry.id}
                data-member={entry.id}
                data-shade={rowShade(entry) ?? undefined}
                className={`border-b border-stone-100 dark:border-slate-800 ${SHADE_CLASS[rowShade(entry) ?? 'none']}`}
              >
                <th scope="row" className="px-3 py-1.5 font-medium text-slate-800 dark:text-slate-100">
                  {entry.label}
                </th>
                <td className="px-3 py-1.5 font-serif text-slate-900 dark:text-slate-50">{stemWithNature(entry)}</td>
                <td className="px-3 py-1.5 text-slate-700 dark:text-slate-200">{entry.id === 'honnin' ? '—' : star(entry.shusei)}</td>
                <td className="px-3 py-1.5 text-slate-700 dark:text-slate-200">{whereInChart(entry)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <details className="mt-3 rounded-lg border border-stone-200 px-3 py-2 text-sm dark:border-slate-700">
        <summary className="cursor-pointer text-slate-700 dark:text-slate-200">親干の導出根拠を表示</summary>
        <ul className={`mt-2 flex flex-col gap-1 text-xs ${muted}`}>
          {family.entries.map((entry) => (
            <li key={entry.id}>{`${entry.label}（${STEMS[entry.kan]}）: ${entry.derivation}`}</li>
          ))}
        </ul>
      </details>
      <p className="mt-3 text-xs leading-relaxed text-amber-700 dark:text-amber-300">
        ⚠ 六親の割り当ては流派・教科書による差異が大きい領域です。本表示は高尾学派の 標準的な導出連鎖（母=印・父=母の夫・男命の子=官・女命の子=漏）に基づく 標準プリセットです。お使いの教材と異なる場合はお知らせください。
      </p>
    </Section>
  );
}
