// The reading as the reader sees it: the texts of the 鑑定文 sections and the 総合診断 modules after
// the client's own rewrites, and the extra sections under each. The views and the text export read
// the same lists, so a written file says what the screen says.
import { useMemo } from 'react';
import {
  enabledModuleIds,
  fortuneModules,
  resolveFortuneItem,
  type FortuneContext,
  type FortuneModuleInfo,
  type InterpretationSection,
  type LabelOverrides,
  type Meishiki,
  type ResolvedFortuneItem,
  type Tone,
} from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { listCustomerSections, moduleTextKey, type Overrides } from '../../storage/clientTexts';
import { PAGE_START_YEAR } from '../../storage/pageStart';
import { enabledSections, usePreferencesStore, type CustomSection } from '../../storage/preferencesStore';
import { useReplaceTerms } from '../../storage/terminology';
import { useToday } from '../widgets/today';

export interface TermReplacer {
  text(text: string): string;
  paragraphs(paragraphs: string[]): string[];
}

/** One rewritable text: a 鑑定文 section or a 総合診断 module. */
export interface ReadingText {
  /** Its key in the client's カルテ. */
  key: string;
  title: string;
  /** The text shown, paragraphs separated by line feeds. */
  text: string;
  hasClientText: boolean;
  /** 総合診断 only: the common (legacy) module text is in force. */
  isCustom?: boolean;
  /** 総合診断 only: the resolved heading and the module's basis. */
  accent?: string;
}

/** A section added under the generated texts, common to every client or the client's own. */
export interface ExtraSection {
  key: string;
  title: string;
  paragraphs: string[];
  ownedByClient: boolean;
}

const clientText = (overrides: Overrides | undefined, key: string): string | undefined =>
  overrides && Object.hasOwn(overrides, key) ? overrides[key] : undefined;

/** The client's rewrite wins over the generated text; only generated text gets the reader's terms. */
export function kanteiTexts(
  sections: readonly InterpretationSection[],
  overrides: Overrides | undefined,
  replace: TermReplacer,
): ReadingText[] {
  return sections.map((section) => {
    const own = clientText(overrides, section.id);
    return {
      key: section.id,
      title: replace.text(section.title),
      text: own ?? replace.paragraphs(section.paragraphs).join('\n'),
      hasClientText: own !== undefined,
    };
  });
}

export function sogoTexts(
  modules: readonly FortuneModuleInfo[],
  resolved: ReadonlyMap<string, ResolvedFortuneItem>,
  overrides: Overrides | undefined,
  replace: TermReplacer,
): ReadingText[] {
  return modules.flatMap((module) => {
    const item = resolved.get(module.id);
    if (!item) return [];
    const key = moduleTextKey(module.id);
    const own = clientText(overrides, key);
    return [
      {
        key,
        title: module.displayTitle,
        // The resolved paragraphs already carry the reader's terms (or none, for a legacy text).
        text: own ?? item.paragraphs.join('\n'),
        hasClientText: own !== undefined,
        isCustom: item.isCustom,
        accent: `${item.heading}（${replace.text(module.basis)}）`,
      },
    ];
  });
}

/** Lines of a section the reader typed: each trimmed, blank ones dropped. */
export const typedParagraphs = (content: string) =>
  content
    .split(/\r?\n/u)
    .map((line) => line.trim())
    .filter((line) => line !== '');

export function extraSections(
  common: readonly CustomSection[],
  overrides: Overrides | undefined,
  target: 'kantei' | 'sogo',
): ExtraSection[] {
  return [
    ...enabledSections([...common], target).map((s) => ({
      key: s.id,
      title: s.title,
      paragraphs: typedParagraphs(s.content),
      ownedByClient: false,
    })),
    ...listCustomerSections(overrides, target).map((s) => ({
      key: s.id,
      title: s.title,
      paragraphs: typedParagraphs(s.content),
      ownedByClient: true,
    })),
  ];
}

let moduleList: FortuneModuleInfo[] | null = null;
/** The eight modules in their fixed order; the engine's list never changes during a run. */
export const diagnosisModules = () => (moduleList ??= fortuneModules());

export function useKanteiTexts(meishiki: Meishiki, overrides: Overrides | undefined): ReadingText[] {
  const replace = useReplaceTerms();
  return useMemo(
    () => kanteiTexts(meishiki.interpretation.sections, overrides, replace),
    [meishiki, overrides, replace],
  );
}

export interface SogoInputs {
  context: FortuneContext;
  customTexts: Record<string, string[]>;
  tone: Tone;
  labelOverrides: LabelOverrides;
}

// The last answer per module: each one resolves against a fresh computation of the chart, so a
// redraw with the same inputs (or the export right after) must not pay for it again.
const lastResolved = new Map<string, { inputs: SogoInputs; item: ResolvedFortuneItem }>();

export function resolveModule(id: string, inputs: SogoInputs): ResolvedFortuneItem {
  const last = lastResolved.get(id);
  if (
    last &&
    last.inputs.context === inputs.context &&
    last.inputs.customTexts === inputs.customTexts &&
    last.inputs.tone === inputs.tone &&
    last.inputs.labelOverrides === inputs.labelOverrides
  )
    return last.item;
  const item = resolveFortuneItem(id, inputs.context, inputs.customTexts, inputs.tone, inputs.labelOverrides);
  lastResolved.set(id, { inputs, item });
  return item;
}

/** What the 総合診断 resolves against, and the enabled module ids in module order. */
export function useSogoInputs(meishiki: Meishiki): { ids: string[]; inputs: SogoInputs } {
  const outputSettings = usePreferencesStore((s) => s.outputSettings);
  const customTexts = usePreferencesStore((s) => s.customTexts);
  const labelOverrides = usePreferencesStore((s) => s.labelOverrides);
  const ageDisplayMode = usePreferencesStore((s) => s.ageDisplayMode);
  const tone = useChartStore((s) => s.tone);
  const today = useToday();
  const ids = useMemo(() => enabledModuleIds(outputSettings), [outputSettings]);
  // A new tone recomputes the chart but not its input: the modules then resolve once, not twice.
  const { input, schoolId } = meishiki;
  const context = useMemo<FortuneContext>(
    () => ({ input, schoolId, nenunStartYear: PAGE_START_YEAR - 1, ageDisplayMode, today }),
    [input, schoolId, ageDisplayMode, today],
  );
  const inputs = useMemo(() => ({ context, customTexts, tone, labelOverrides }), [context, customTexts, tone, labelOverrides]);
  return { ids, inputs };
}

/** One module's text; resolving it is the costly part, so each module is its own unit of work. */
export function useSogoText(id: string, inputs: SogoInputs, overrides: Overrides | undefined): ReadingText | null {
  const replace = useReplaceTerms();
  const item = useMemo(() => resolveModule(id, inputs), [id, inputs]);
  return useMemo(() => {
    const module = diagnosisModules().find((m) => m.id === id);
    return module ? (sogoTexts([module], new Map([[id, item]]), overrides, replace)[0] ?? null) : null;
  }, [id, item, overrides, replace]);
}

/** Every enabled module's text at once (the export). */
export function allSogoTexts(ids: readonly string[], inputs: SogoInputs, overrides: Overrides | undefined, replace: TermReplacer) {
  const resolved = new Map(ids.map((id) => [id, resolveModule(id, inputs)]));
  return sogoTexts(diagnosisModules(), resolved, overrides, replace);
}

export function useExtraSections(overrides: Overrides | undefined, target: 'kantei' | 'sogo'): ExtraSection[] {
  const common = usePreferencesStore((s) => s.customSections);
  return useMemo(() => extraSections(common, overrides, target), [common, overrides, target]);
}
