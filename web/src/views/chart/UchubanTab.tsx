// The 宇宙盤 tab: the board, its four measures and the caption.
import type { ChartBundle } from '../../engine';
import { useTermLabel } from '../../storage/terminology';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { UchubanBoard } from './drawings/UchubanBoard';

export function boardMeasures(geometry: ChartBundle['uchuban']) {
  const { triangle } = geometry;
  return [
    { caption: '面積', value: triangle.area.toFixed(3), unit: '', note: '単位円基準・行動領域の広さ' },
    { caption: '面積比', value: (triangle.areaRatio * 100).toFixed(1), unit: '%', note: '内接最大三角形（正三角形）比' },
    { caption: '周長', value: triangle.perimeter.toFixed(3), unit: '', note: '三辺の合計' },
    {
      caption: '重心の偏り',
      value: Math.hypot(triangle.centroid.x, triangle.centroid.y).toFixed(3),
      unit: '',
      note: '0=中心（バランス型）',
    },
  ];
}

export function UchubanTab({ bundle }: { bundle: ChartBundle }) {
  const label = useTermLabel();
  const { uchuban, meishiki } = bundle;
  return (
    <Section heading={label('uchuban')}>
      <div className="mx-auto mt-4 w-full max-w-[30rem] text-slate-800 dark:text-slate-100">
        <UchubanBoard geometry={uchuban} pillars={meishiki.insen.pillars} />
      </div>
      <dl className="mt-4 grid grid-cols-2 gap-3 sm:grid-cols-4">
        {boardMeasures(uchuban).map((m) => (
          <div key={m.caption} className="rounded-xl bg-stone-50 px-3 py-2 dark:bg-slate-800/50">
            <dt className={`text-[11px] ${muted}`}>{m.caption}</dt>
            <dd className="mt-0.5 font-serif text-xl text-slate-900 dark:text-slate-50">
              {m.value}
              {m.unit && <span className="ml-0.5 text-sm">{m.unit}</span>}
            </dd>
            <dd className={`text-[11px] ${muted}`}>{m.note}</dd>
          </div>
        ))}
      </dl>
      {uchuban.triangle.isDegenerate && (
        <p className="mt-3 text-sm text-amber-700 dark:text-amber-300">⚠ 同一干支の柱があるため三角形は退化しています（面積0）。</p>
      )}
      <p className={`mt-4 text-xs ${muted}`}>三角形の大きさは行動領域の広さを表すとされます（内環=十干・外環=十二支）。</p>
    </Section>
  );
}
