// The 相性診断 tab: a partner, the two charts compared on three levels, each reading text
// rewritable for this pair, and the printed report in the chosen layout.
import { useMemo } from 'react';
import {
  aishoTypeText,
  compareCharts,
  computePartnerChart,
  ihouhoModeText,
  nikkanModeText,
  pillarLabel,
  resolveText,
  STEMS,
  type CompatibilityResult,
  type Meishiki,
} from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { EditableTextBlock } from '../widgets/EditableTextBlock';
import { Section } from '../widgets/Section';
import { card, muted } from '../widgets/ui';
import { AishoCommonSections } from './AishoCommonSections';
import { CompatibilityBoard, PAIR_COLORS } from './CompatibilityBoard';
import {
  AISHO_LAYOUTS,
  aishoLayout,
  groupMatches,
  ihouhoKey,
  nikkanKey,
  relationshipTypeLabel,
  uchubanKey,
  type AishoCustomTexts,
  type RelationMode,
} from './layouts';
import { PartnerInputForm } from './PartnerInputForm';
import { printAishoReport } from './printAisho';
import { relationChipClass, relationChipIcon } from './relationChip';
import { useAishoSession } from './useAishoSession';

export const AISHO_HEADING = '宇宙盤 相性診断（2人の行動領域の重なり）';

interface TextActions {
  customTexts: AishoCustomTexts;
  pairId: number;
  saveText(key: string, text: string): void;
  resetText(key: string): void;
}

function Rewritable({ title, textKey, defaultText, actions }: { title: string; textKey: string; defaultText: string | string[]; actions: TextActions }) {
  const custom = Object.hasOwn(actions.customTexts, textKey) ? actions.customTexts[textKey] : null;
  return (
    <EditableTextBlock
      title={title}
      defaultText={defaultText}
      customText={custom}
      owner={`${actions.pairId}:${textKey}`}
      onSave={(text) => actions.saveText(textKey, text)}
      onReset={() => actions.resetText(textKey)}
      className="mt-4 pt-3"
    />
  );
}

export function AishoTab({ meishiki }: { meishiki: Meishiki }) {
  const schoolId = useChartStore((s) => s.schoolId);
  const overrides = useChartStore((s) => s.textOverrides);
  const layout = aishoLayout(usePreferencesStore((s) => s.aishoLayoutId));
  const setAishoLayoutId = usePreferencesStore((s) => s.setAishoLayoutId);
  const session = useAishoSession();
  const { partner } = session;

  const partnerResult = useMemo(() => {
    try {
      return computePartnerChart(partner, schoolId);
    } catch (error) {
      return { meishiki: null, error: error instanceof Error && error.message ? error.message : '計算エラー' };
    }
  }, [partner, schoolId]);
  const partnerChart = partnerResult.meishiki;
  const total = useMemo(
    () => (partnerChart ? compareCharts(meishiki.insen.pillars, partnerChart.insen.pillars, overrides) : null),
    [meishiki, partnerChart, overrides],
  );
  const mode = layout.relationMode;

  return (
    <>
      <Section heading={AISHO_HEADING}>
        <div className="mt-4 flex flex-col gap-5">
          <div className="flex flex-wrap items-center justify-between gap-3">
            <h3 className="text-xs font-semibold tracking-widest text-amber-600 dark:text-amber-400">お相手の情報</h3>
            {total && partnerChart && (
              <div className="flex flex-wrap items-center gap-3">
                <div role="radiogroup" aria-label="相性鑑定書のレイアウト" className="flex overflow-hidden rounded-lg border border-stone-300 dark:border-slate-700">
                  {AISHO_LAYOUTS.map((option) => {
                    const chosen = option.id === layout.id;
                    return (
                      <button
                        key={option.id}
                        type="button"
                        role="radio"
                        aria-checked={chosen}
                        title={option.docTitle}
                        onClick={() => setAishoLayoutId(option.id)}
                        className={
                          'px-3 py-1.5 text-xs transition-colors ' +
                          (chosen
                            ? 'bg-amber-500 font-semibold text-slate-950'
                            : 'bg-white text-slate-600 hover:bg-stone-100 dark:bg-slate-900 dark:text-slate-300 dark:hover:bg-slate-800')
                        }
                      >
                        {option.icon} {option.label}
                      </button>
                    );
                  })}
                </div>
                <button
                  type="button"
                  className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white shadow-sm hover:bg-indigo-500"
                  onClick={() =>
                    printAishoReport({
                      selfMeishiki: meishiki,
                      partnerMeishiki: partnerChart,
                      total,
                      customTexts: session.customTexts,
                      layoutId: layout.id,
                    })
                  }
                >
                  ✦ 相性鑑定書をPDF出力
                </button>
              </div>
            )}
          </div>
          <PartnerInputForm input={partner} onChange={session.setPartner} />
          {partnerResult.error !== null && (
            <p role="alert" className="rounded-lg border border-rose-300 bg-rose-50 px-4 py-3 text-sm text-rose-700 dark:border-rose-900 dark:bg-rose-950/50 dark:text-rose-300">
              {partnerResult.error}
            </p>
          )}
          {total && partnerChart && (
            <Comparison meishiki={meishiki} partner={partnerChart} total={total} mode={mode} overrides={overrides} actions={session} />
          )}
        </div>
      </Section>
      <AishoCommonSections />
    </>
  );
}

interface ComparisonProps {
  meishiki: Meishiki;
  partner: Meishiki;
  total: CompatibilityResult;
  mode: RelationMode;
  overrides: Parameters<typeof compareCharts>[2];
  actions: TextActions;
}

function Comparison({ meishiki, partner, total, mode, overrides, actions }: ComparisonProps) {
  const { uchuban, nikkanRelation } = total;
  const p = uchuban.overlapRatio * 100;
  const groups = groupMatches(total.ihouhoMatches);
  const self = meishiki.insen.pillars;
  const other = partner.insen.pillars;

  return (
    <div className="flex flex-col gap-6">
      <div className="flex flex-wrap justify-center gap-x-6 gap-y-2 text-xs text-slate-600 dark:text-slate-300">
        <span className="flex items-center gap-1.5">
          <span aria-hidden="true" className="inline-block size-3 rounded-sm bg-indigo-500" />
          本人（日柱 {pillarLabel(self.day)}）
        </span>
        <span className="flex items-center gap-1.5">
          <span aria-hidden="true" className="inline-block size-3 rounded-sm bg-amber-600" />
          お相手（日柱 {pillarLabel(other.day)}）
        </span>
        <span className="flex items-center gap-1.5">
          <span aria-hidden="true" className="inline-block size-3 rounded-sm border border-dashed border-purple-500 bg-white" />
          共有領域
        </span>
      </div>
      <CompatibilityBoard
        overlap={uchuban}
        pillars1={self}
        pillars2={other}
        label1={meishiki.input.name.trim() || '本人'}
        label2={partner.input.name.trim() || 'お相手'}
        className="mx-auto w-full max-w-[36rem] text-slate-700 dark:text-slate-300 dark:[--uchuban-label-halo:rgba(15,23,42,0.9)]"
      />
      <div className={`${card} bg-stone-50 dark:bg-slate-950/60`} data-panel="overlap">
        <div className="flex items-start justify-between gap-3">
          <div>
            <p className={`text-xs ${muted}`}>行動領域の重複度</p>
            <p className="font-serif text-3xl font-semibold text-slate-900 dark:text-slate-50">
              {p.toFixed(1)}
              <span className="ml-0.5 text-base">%</span>
            </p>
          </div>
          <span className="rounded-full bg-purple-100 px-3 py-1 text-xs font-semibold text-purple-800 dark:bg-purple-500/20 dark:text-purple-200">
            {relationshipTypeLabel(uchuban.relationshipType)}
          </span>
        </div>
        <div className="mt-3 h-2.5 overflow-hidden rounded-full bg-stone-200 dark:bg-slate-800">
          <div
            role="presentation"
            className="h-full rounded-full"
            style={{ width: `${Math.min(p, 100)}%`, backgroundImage: `linear-gradient(to right, ${PAIR_COLORS.person1}, #f59e0b)` }}
          />
        </div>
        <dl className="mt-4 grid grid-cols-3 gap-2 text-center">
          {[
            ['本人の面積', uchuban.person1Area, 'text-indigo-600 dark:text-indigo-300'],
            ['共通面積', uchuban.overlapArea, 'text-purple-600 dark:text-purple-300'],
            ['お相手の面積', uchuban.person2Area, 'text-amber-600 dark:text-amber-400'],
          ].map(([caption, value, colour]) => (
            <div key={caption as string}>
              <dt className={`text-[11px] ${muted}`}>{caption}</dt>
              <dd className={`font-mono text-lg font-semibold ${colour}`}>{(value as number).toFixed(3)}</dd>
            </div>
          ))}
        </dl>
        <Rewritable
          title="関係性タイプ"
          textKey={uchubanKey(mode)}
          defaultText={aishoTypeText(uchuban.relationshipType, mode)}
          actions={actions}
        />
      </div>

      <div className="flex flex-col gap-4">
        <h3 className="font-serif text-base tracking-wide text-slate-800 dark:text-slate-100">精神と現実の相性カルテ</h3>
        <div className={card} data-panel="nikkan">
          <p className={`text-xs font-semibold ${muted}`}>精神の波長（日干同士）</p>
          <div className="mt-2 flex items-center justify-between gap-3">
            <p className="font-serif text-3xl text-slate-900 dark:text-slate-50">
              {STEMS[self.day.kan]}
              <span className={`mx-2 text-xl ${muted}`}>×</span>
              {STEMS[other.day.kan]}
            </p>
            <span className="rounded-full bg-slate-800 px-3 py-1 text-xs font-semibold text-white dark:bg-slate-100 dark:text-slate-900">
              {nikkanRelation.label}
            </span>
          </div>
          <p className={`mt-1 text-xs ${muted}`}>{nikkanRelation.detail}</p>
          <Rewritable
            title="精神の波長"
            textKey={nikkanKey(mode)}
            defaultText={nikkanModeText(nikkanRelation.type, mode, nikkanRelation.description)}
            actions={actions}
          />
        </div>
        <div className={card} data-panel="ihouho">
          <p className={`text-xs font-semibold ${muted}`}>現実の結びつき（地支の位相法）</p>
          {groups.length === 0 ? (
            <p className="mt-2 text-sm text-slate-700 dark:text-slate-200">地支の衝突・摩擦：なし（平穏な結びつき）</p>
          ) : (
            <div className="mt-3 flex flex-col gap-3">
              {groups.map((group) => (
                <div key={group.name} data-relation={group.name} className="rounded-xl border border-stone-200 p-4 dark:border-slate-800">
                  <div className="flex flex-wrap items-center gap-2">
                    <span className={relationChipClass(group.type)}>
                      {relationChipIcon(group.type)} {group.name}
                    </span>
                    {group.combinations.map((combination) => (
                      <span
                        key={combination}
                        className="rounded-md bg-stone-100 px-2 py-0.5 text-[11px] text-slate-600 dark:bg-slate-800 dark:text-slate-300"
                      >
                        {combination}
                      </span>
                    ))}
                  </div>
                  <Rewritable
                    title={group.name}
                    textKey={ihouhoKey(mode, group.name)}
                    defaultText={ihouhoModeText(group.name, mode, resolveText(`ihouho:${group.name}`, overrides))}
                    actions={actions}
                  />
                </div>
              ))}
            </div>
          )}
        </div>
      </div>
    </div>
  );
}
