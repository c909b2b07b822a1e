// The settings' switches of the eight 総合診断 modules: which ones the screen and the report show,
// with a first-paragraph preview of each, and the reset of a legacy common module text.
import { useDeferredValue, useMemo } from 'react';
import { resolveFortuneItem, type FortuneContext } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { PAGE_START_YEAR } from '../../storage/pageStart';
import { hasCustomText, usePreferencesStore } from '../../storage/preferencesStore';
import { useReplaceTerms } from '../../storage/terminology';
import { ConfirmButton } from '../widgets/ConfirmButton';
import { Section } from '../widgets/Section';
import { useToday } from '../widgets/today';
import { buttonDanger, buttonSecondary, muted } from '../widgets/ui';
import { diagnosisModules } from './readingModel';

const badge = 'rounded-full px-2 py-0.5 text-[11px] font-semibold whitespace-nowrap';
const small = 'px-2 py-0.5 text-xs';

function Switch({ on, label, onToggle }: { on: boolean; label: string; onToggle(): void }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      onClick={onToggle}
      className={`inline-flex h-5 w-9 shrink-0 items-center rounded-full px-0.5 transition-colors focus-visible:ring-2 focus-visible:ring-amber-400 focus-visible:outline-none ${
        on ? 'justify-end bg-amber-500' : 'justify-start bg-stone-300 dark:bg-slate-600'
      }`}
    >
      <span className="inline-block size-4 rounded-full bg-white shadow" />
    </button>
  );
}

export function OutputSelectionPanel() {
  const outputSettings = usePreferencesStore((s) => s.outputSettings);
  const customTexts = usePreferencesStore((s) => s.customTexts);
  const labelOverrides = usePreferencesStore((s) => s.labelOverrides);
  const ageDisplayMode = usePreferencesStore((s) => s.ageDisplayMode);
  const { setOutputEnabled, setAllOutputs, resetCustomText } = usePreferencesStore.getState();
  const tone = useChartStore((s) => s.tone);
  // The previews follow the chart one render later, so a keystroke's own redraw does not resolve eight modules.
  const meishiki = useDeferredValue(useChartStore((s) => s.bundle?.meishiki ?? null));
  const replace = useReplaceTerms();
  const today = useToday();
  const modules = diagnosisModules();

  const previews = useMemo(() => {
    const context: FortuneContext | null = meishiki && {
      input: meishiki.input,
      schoolId: meishiki.schoolId,
      nenunStartYear: PAGE_START_YEAR - 1,
      ageDisplayMode,
      today,
    };
    return new Map(
      modules.map((m) => [m.id, resolveFortuneItem(m.id, context, customTexts, tone, labelOverrides).paragraphs[0] ?? '']),
    );
  }, [modules, meishiki, customTexts, tone, labelOverrides, ageDisplayMode, today]);

  return (
    <div className="mt-3 flex flex-col gap-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h3 className="text-sm font-semibold text-slate-700 dark:text-slate-200">出力する診断項目</h3>
        <div className="flex gap-2">
          <button type="button" className={`${buttonSecondary} ${small}`} onClick={() => setAllOutputs(true)}>
            すべて表示
          </button>
          <button type="button" className={`${buttonSecondary} ${small}`} onClick={() => setAllOutputs(false)}>
            すべて非表示
          </button>
        </div>
      </div>
      <p className={`text-xs leading-relaxed ${muted}`}>
        ここでは鑑定書に載せる診断項目のON/OFFのみを設定します。 文章の書き換えは、名簿から顧客を開いて
        <strong className="font-semibold text-slate-700 dark:text-slate-200">総合診断の文章にマウスを重ねて「編集」</strong>
        — その顧客専用としてカルテに保存されます（実際の出力を確かめながら、その場で書き換えられます）。
      </p>
      <div className="grid gap-3 md:grid-cols-2">
        {modules.map((m) => {
          const on = outputSettings[m.id] !== false;
          const custom = hasCustomText(m.id, customTexts);
          return (
            <div
              key={m.id}
              data-module={m.id}
              className={`flex flex-col gap-2 rounded-xl border p-4 transition-opacity ${
                on ? 'border-stone-200 dark:border-slate-700' : 'border-dashed border-stone-300 opacity-70 dark:border-slate-700'
              }`}
            >
              <div className="flex flex-wrap items-center gap-2">
                <Switch on={on} label={`${m.title} を出力`} onToggle={() => setOutputEnabled(m.id, !on)} />
                <span className="font-serif font-semibold text-slate-800 dark:text-slate-100">{m.displayTitle}</span>
                {custom && (
                  <span
                    className={`${badge} bg-sky-100 text-sky-800 dark:bg-sky-400/15 dark:text-sky-200`}
                    title="共通テンプレートが書き換え済みです（旧・鑑定スタジオで編集されたもの）"
                  >
                    カスタム
                  </span>
                )}
                {!on && <span className={`${badge} bg-stone-200 text-slate-600 dark:bg-slate-700 dark:text-slate-300`}>非表示</span>}
                {custom && (
                  <ConfirmButton
                    label="標準に戻す"
                    confirmLabel="全顧客に反映されます—本当に戻す？"
                    className={`${buttonSecondary} ${small} ml-auto`}
                    confirmClassName={`${buttonDanger} ${small} ml-auto`}
                    onConfirm={() => resetCustomText(m.id)}
                  />
                )}
              </div>
              <p className={`text-xs leading-relaxed ${muted}`}>
                {replace.text(m.description)}（{replace.text(m.basis)}）
              </p>
              <p className="line-clamp-2 border-t border-stone-200 pt-2 font-serif text-xs leading-relaxed text-slate-700 dark:border-slate-700 dark:text-slate-300">
                {previews.get(m.id)}
              </p>
            </div>
          );
        })}
      </div>
    </div>
  );
}

export function OutputSelectionSection() {
  return (
    <Section heading="総合診断の表示設定（全8モジュール）">
      <OutputSelectionPanel />
    </Section>
  );
}
