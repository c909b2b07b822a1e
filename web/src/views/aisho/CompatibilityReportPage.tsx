// The printed compatibility report (相性鑑定書), drawn from the print payload alone: later changes
// to the chart or the dictionary do not reach a report already handed to the print mode.
import { useEffect, useMemo, type ReactNode } from 'react';
import { STEMS } from '../../engine';
import { enabledSections, usePreferencesStore } from '../../storage/preferencesStore';
import type { AishoPrintPayload } from '../../storage/workspaceStore';
import { paragraphsOf } from '../widgets/EditableTextBlock';
import { useToday } from '../widgets/today';
import { CompatibilityBoard } from './CompatibilityBoard';
import { aishoLayout, relationshipTypeLabel, type AishoLayout } from './layouts';
import { pairNames } from './printAisho';
import { reportTexts } from './reportTexts';
import { FRIENDSHIP_TILE, ROMANCE_TILE } from './tiles';
import './aishoReport.css';

const THEME_CLASS: Record<string, string> = { romance: 'aisho-theme-romance', friendship: 'aisho-theme-friendship' };
const TILE: Record<string, string> = { romance: ROMANCE_TILE, friendship: FRIENDSHIP_TILE };

/** A block that is never split across sheets; `withNext` also keeps room for what follows it (a heading). */
function Keep({
  as: Tag = 'div',
  className = '',
  withNext = false,
  children,
  ...rest
}: { as?: 'div' | 'section' | 'header' | 'footer'; className?: string; withNext?: boolean; children: ReactNode } & Record<`data-${string}`, string>) {
  return (
    <Tag className={`aisho-keep ${withNext ? 'aisho-keep-next' : ''} ${className}`} {...rest}>
      <div className="aisho-keep-body">{children}</div>
    </Tag>
  );
}

function Paragraphs({ text }: { text: string }) {
  return (
    <>
      {paragraphsOf(text).map((paragraph, i) => (
        <p key={i} className="aisho-keep aisho-para">
          <span className="aisho-keep-body">{paragraph}</span>
        </p>
      ))}
    </>
  );
}

function Ornament() {
  return (
    <div className="aisho-muted my-3 flex items-center justify-center gap-2" aria-hidden="true">
      <span className="aisho-hairline" style={{ width: '52mm' }} />
      <span className="text-[10px]">✧</span>
      <span className="aisho-hairline" style={{ width: '52mm' }} />
    </div>
  );
}

function SectionTitle({ layout, title }: { layout: AishoLayout; title: string }) {
  return (
    <h2 className="aisho-heading mb-3 flex items-center justify-center gap-2 text-[13px] tracking-[0.3em]">
      <span className="aisho-hairline" style={{ width: '24mm' }} aria-hidden="true" />
      <span className="text-[9px] text-amber-600" aria-hidden="true">
        {layout.icon}
      </span>
      <span>{title}</span>
      <span className="text-[9px] text-amber-600" aria-hidden="true">
        {layout.icon}
      </span>
      <span className="aisho-hairline" style={{ width: '24mm' }} aria-hidden="true" />
    </h2>
  );
}

export function CompatibilityReportPage({ payload }: { payload: AishoPrintPayload }) {
  const { selfMeishiki, partnerMeishiki, total, customTexts } = payload;
  const layout = aishoLayout(payload.layoutId);
  const names = pairNames(selfMeishiki, partnerMeishiki, layout.id);
  const texts = useMemo(() => reportTexts(total, layout.relationMode, customTexts), [total, layout, customTexts]);
  const customSections = usePreferencesStore((s) => s.customSections);
  const common = useMemo(() => enabledSections(customSections, 'aisho'), [customSections]);
  const today = useToday();
  const { uchuban, nikkanRelation } = total;

  // The sheet around the report takes the paper colour too, on screen edges and on paper.
  useEffect(() => {
    const root = document.documentElement;
    root.style.setProperty('--aisho-print-paper', layout.paper);
    return () => {
      root.style.removeProperty('--aisho-print-paper');
    };
  }, [layout.paper]);

  const tile = TILE[layout.id];
  return (
    <div
      className={`aisho-print-root ${THEME_CLASS[layout.id] ?? ''}`}
      style={tile ? { backgroundImage: tile } : undefined}
      data-layout={layout.id}
    >
      <Keep as="header" className="text-center">
        <p className="text-[9px] tracking-[0.6em] text-amber-600">VESPERA</p>
        <h1 className="aisho-heading mt-2 text-[22px] tracking-[0.12em]">
          {layout.icon} {layout.docTitle} {layout.icon}
        </h1>
        <p className="aisho-muted mt-1 text-[10px]">{layout.subtitle}</p>
        <p className="mt-3 text-[11px]" data-names="">
          {layout.selfLabel}：{names.self} 様<span className="aisho-muted mx-2">｜</span>
          {layout.partnerLabel}：{names.partner} 様<span className="aisho-muted mx-2">｜</span>
          鑑定日：{today.year}年{today.month}月{today.day}日
        </p>
        <Ornament />
      </Keep>

      <Keep as="section" className="aisho-gap" data-section="uchuban">
        <SectionTitle layout={layout} title={layout.sections.uchuban} />
        <div className="aisho-panel">
          <CompatibilityBoard
            overlap={uchuban}
            pillars1={selfMeishiki.insen.pillars}
            pillars2={partnerMeishiki.insen.pillars}
            label1={layout.selfLabel}
            label2={layout.partnerLabel}
            className="mx-auto block text-stone-700"
            style={{ width: '100mm' }}
          />
          <div className="mt-3 grid grid-cols-3 gap-2 text-center">
            <div className="aisho-block px-2 py-2">
              <p className="aisho-muted text-[9px]">行動領域の重複度</p>
              <p className="text-[18px] font-semibold">{(uchuban.overlapRatio * 100).toFixed(1)}%</p>
              <p className="aisho-accent text-[10px] font-semibold">{relationshipTypeLabel(uchuban.relationshipType)}</p>
            </div>
            <div className="aisho-block px-2 py-2">
              <p className="aisho-muted text-[9px]">共通エリア面積</p>
              <p className="text-[18px] font-semibold">{uchuban.overlapArea.toFixed(2)}</p>
            </div>
            <div className="aisho-block px-2 py-2">
              <p className="aisho-muted text-[9px]">
                面積比（{layout.selfLabel}：{layout.partnerLabel}）
              </p>
              <p className="text-[18px] font-semibold">
                {uchuban.person1Area.toFixed(1)} : {uchuban.person2Area.toFixed(1)}
              </p>
            </div>
          </div>
        </div>
        <div className="mt-3">
          <Paragraphs text={texts.uchuban} />
        </div>
      </Keep>

      <Keep as="section" className="aisho-gap" data-section="nikkan">
        <SectionTitle layout={layout} title={layout.sections.nikkan} />
        <div className="aisho-panel flex items-center justify-center gap-4">
          <span className="text-[24px]">{STEMS[selfMeishiki.insen.pillars.day.kan]}</span>
          <span className="aisho-muted text-[14px]">×</span>
          <span className="text-[24px]">{STEMS[partnerMeishiki.insen.pillars.day.kan]}</span>
          <span className="aisho-badge rounded-full px-3 py-0.5 text-[11px] font-semibold">{nikkanRelation.label}</span>
        </div>
        <div className="mt-3">
          <Paragraphs text={texts.nikkan} />
        </div>
      </Keep>

      {texts.groups.length > 0 && (
        <section className="aisho-flow aisho-gap" data-section="ihouho">
          <Keep withNext>
            <SectionTitle layout={layout} title={layout.sections.ihouho} />
          </Keep>
          <div className="aisho-panel">
            {texts.groups.map((group) => (
              <Keep key={group.name} className="mb-3" data-group={group.name}>
                <h3 className="flex items-center gap-2">
                  <span className="text-[10px] text-amber-600">{layout.icon}</span>
                  <span className="aisho-accent text-[12px] font-semibold tracking-[0.2em]">{group.name}</span>
                  <span className="aisho-muted text-[10px]">（{group.combinations.join(' ／ ')}）</span>
                  <span className="aisho-fade inline-block h-px" style={{ width: '30mm' }} aria-hidden="true" />
                </h3>
                <div className="mt-1">
                  <Paragraphs text={group.text} />
                </div>
              </Keep>
            ))}
          </div>
        </section>
      )}

      {common.map((section, i) => (
        <section
          key={section.id}
          className={`aisho-flow aisho-gap ${i === 0 && texts.isLong ? 'aisho-new-sheet' : ''}`}
          data-section="common"
        >
          <Keep withNext>
            <SectionTitle layout={layout} title={section.title} />
          </Keep>
          <div className="aisho-panel">
            <Paragraphs text={section.content} />
          </div>
        </section>
      ))}

      <Keep as="footer" className="aisho-gap text-center">
        {layout.closing !== '' && (
          <div className="aisho-muted text-[10px] leading-relaxed" data-closing="">
            {layout.closing.split('\n').map((line, i) => (
              <p key={i}>{i === 0 ? `${layout.icon} ${line}` : line}</p>
            ))}
          </div>
        )}
        <Ornament />
        <p className="aisho-muted text-[9px] tracking-widest">本鑑定書は VESPERA により自動生成されました</p>
      </Keep>
    </div>
  );
}
