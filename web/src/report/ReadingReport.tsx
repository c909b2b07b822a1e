// The printed reading report (鑑定書): mounted once at the end of the workspace, hidden on screen,
// the only thing on paper. It follows the stores once typing pauses, so typing never waits for
// it; a print switches it to the current state first.
import { memo, startTransition, useEffect, useMemo, useRef, useState } from 'react';
import {
  enabledModuleIds,
  familyStems,
  fortuneModules,
  monthCalendar,
  resolveFortuneItem,
  schoolRegistry,
  soukokuGraph,
  yearFortuneRows,
  type AgeDisplayMode,
  type ChartBundle,
  type CivilDate,
  type FortuneModuleInfo,
  type MonthCalendar,
  type Tone,
} from '../engine';
import { fontSlicesRegistered } from '../app/fontSlices';
import { useChartStore } from '../storage/chartStore';
import { listCustomerSections, moduleTextKey } from '../storage/clientTexts';
import { effectivePdfTheme, usePreferencesStore, type CustomSection, type PdfThemeId } from '../storage/preferencesStore';
import { useRegisterStore } from '../storage/registerStore';
import { useLabelOverrides, useReplaceTerms, useStarLabel, useTermLabel } from '../storage/terminology';
import { ageBasisLabel, ageBasisOf, ageTexts } from '../views/fortune/ages';
import { useToday } from '../views/widgets/today';
import { BasePage, type Labels } from './BasePage';
import { EnergyPages, ZukaiPage } from './ChartPages';
import {
  closingLine,
  customTextSections,
  formatDate,
  pageOn,
  printableSections,
  reportPages,
  rewriteParagraphs,
  splitChapters,
} from './reportModel';
import { useReportStore } from './reportStore';
import { REPORT_STYLESHEET } from './reportStyles';
import { HyakunenPage, KoyomiPage, UnseiPage } from './TablePages';
import { ChapterPage, FortunePage, type FortuneArticle } from './TextPages';

export const REPORT_ROOT_ID = 'print-report-root';

/** Everything the report reads; one object, so the whole report follows one deferred value. */
export interface ReportInputs {
  bundle: ChartBundle | null;
  tone: Tone;
  overrides: Record<string, string>;
  outputSettings: Record<string, boolean>;
  customTexts: Record<string, string[]>;
  printPages: Record<string, boolean>;
  printSections: Record<string, boolean>;
  ageDisplayMode: AgeDisplayMode;
  customSections: CustomSection[];
  labelOverrides: Record<string, string>;
  labels: Labels;
  today: CivilDate;
}

const THEME_CLASSES: Partial<Record<PdfThemeId, string>> = {
  'mystic-purple': 'pdf-theme-mystic',
  'romantic-pink': 'pdf-theme-pink',
};

let modules: Map<string, FortuneModuleInfo> | null = null;
const moduleInfo = (id: string) => (modules ??= new Map(fortuneModules().map((m) => [m.id, m]))).get(id);

/** The registry label of the school the chart was computed with. */
export function schoolLabelOf(schoolId: string): string {
  const registry = schoolRegistry();
  return (registry.find((school) => school.id === schoolId) ?? registry[0]!).label;
}

/** A module's title without its leading circled number ("① 基本性格" → "基本性格"). */
const bareTitle = (title: string) => title.replace(/^[\u2460-\u2473]\s*/u, '');

function monthCalendarOrNull(today: CivilDate, bundle: ChartBundle): MonthCalendar | null {
  try {
    return monthCalendar(today.year, today.month, bundle.meishiki);
  } catch {
    return null;
  }
}

const ReportDocument = memo(function ReportDocument({ inputs }: { inputs: ReportInputs }) {
  const bundle = inputs.bundle!;
  const { meishiki } = bundle;
  const { labels, overrides, printPages, today } = inputs;
  const printDate = formatDate(today);
  const mode = ageBasisOf(inputs.ageDisplayMode);
  const ageLabel = ageBasisLabel(mode);
  const ages = (years: number[]) => ageTexts(years, meishiki.input.date.year, meishiki.koyomi.setsunen, mode);

  const texts = useMemo(() => {
    const chapters = splitChapters(printableSections(meishiki.interpretation.sections, inputs.printSections, overrides, labels.replace));
    const clientKantei = listCustomerSections(overrides, 'kantei');
    const clientSogo = listCustomerSections(overrides, 'sogo');
    const context = {
      input: meishiki.input,
      schoolId: meishiki.schoolId,
      nenunStartYear: bundle.nenun[0]?.at.year ?? today.year - 1,
      ageDisplayMode: mode,
      today,
    };
    const articles: FortuneArticle[] = enabledModuleIds(inputs.outputSettings).map((id) => {
      const item = resolveFortuneItem(id, context, inputs.customTexts, inputs.tone, inputs.labelOverrides);
      const info = moduleInfo(id);
      const rewrite = overrides[moduleTextKey(id)];
      return {
        key: id,
        title: bareTitle(info?.title ?? item.heading),
        subline: info ? `${item.heading}（${labels.replace.text(info.basis)}）` : item.heading,
        paragraphs: typeof rewrite === 'string' ? rewriteParagraphs(rewrite) : item.paragraphs,
        custom: false,
      };
    });
    for (const section of customTextSections(inputs.customSections, clientSogo, 'sogo'))
      articles.push({ key: section.key, title: section.title, subline: null, paragraphs: section.paragraphs, custom: true });
    return {
      shukumei: chapters.shukumei,
      kaiun: [...chapters.kaiun, ...customTextSections(inputs.customSections, clientKantei, 'kantei')],
      articles,
    };
  }, [inputs, meishiki, bundle, overrides, labels, today, mode]);

  const figures = useMemo(
    () => ({
      hyakunen: pageOn(printPages, 'hyakunen') ? yearFortuneRows(meishiki, meishiki.koyomi.setsunen, 101) : [],
      calendar: pageOn(printPages, 'koyomi') ? monthCalendarOrNull(today, bundle) : null,
      graph: pageOn(printPages, 'zukai') ? soukokuGraph(meishiki.insen) : null,
      family: pageOn(printPages, 'zukai') ? familyStems(meishiki) : null,
    }),
    [printPages, meishiki, bundle, today],
  );

  const pages = reportPages({
    energy: pageOn(printPages, 'energy'),
    shukumei: texts.shukumei.length > 0,
    kaiun: texts.kaiun.length > 0,
    fortune: texts.articles.length > 0,
    zukai: pageOn(printPages, 'zukai'),
    unsei: pageOn(printPages, 'unsei'),
    hyakunen: figures.hyakunen.length > 0,
    koyomi: figures.calendar !== null,
  });
  const closing = { line: closingLine(schoolLabelOf(meishiki.schoolId)), printDate };

  return (
    <div className="r-pages">
      {pages.map((page) => {
        switch (page.id) {
          case 'base':
            return <BasePage key={page.id} page={page} meishiki={meishiki} labels={labels} printDate={printDate} />;
          case 'energy':
            return <EnergyPages key={page.id} page={page} bundle={bundle} labels={labels} />;
          case 'shukumei':
            return <ChapterPage key={page.id} page={page} title="鑑定文 ── 宿命の章" sections={texts.shukumei} />;
          case 'kaiun':
            return <ChapterPage key={page.id} page={page} title="鑑定文 ── 開運の章" sections={texts.kaiun} closing={closing} />;
          case 'fortune':
            return <FortunePage key={page.id} page={page} articles={texts.articles} printDate={printDate} />;
          case 'zukai':
            return <ZukaiPage key={page.id} page={page} graph={figures.graph!} family={figures.family!} />;
          case 'unsei':
            return (
              <UnseiPage
                key={page.id}
                page={page}
                daiun={bundle.daiun}
                nenun={bundle.nenun}
                ages={ages(bundle.nenun.map((row) => row.at.year))}
                ageLabel={ageLabel}
                labels={labels}
              />
            );
          case 'hyakunen':
            return (
              <HyakunenPage
                key={page.id}
                page={page}
                rows={figures.hyakunen}
                ages={ages(figures.hyakunen.map((row) => row.at.year))}
                ageLabel={ageLabel}
                labels={labels}
              />
            );
          case 'koyomi':
            return <KoyomiPage key={page.id} page={page} calendar={figures.calendar!} labels={labels} />;
        }
      })}
    </div>
  );
});

/** Puts the theme's class on the document root and body while the report is mounted. */
function useThemeClasses(theme: PdfThemeId) {
  useEffect(() => {
    const elements = [document.documentElement, document.body];
    const added = THEME_CLASSES[theme];
    for (const el of elements) {
      el.classList.remove('pdf-theme-mystic', 'pdf-theme-pink');
      if (added) el.classList.add(added);
    }
    document.documentElement.classList.add('print-report-host');
    return () => {
      for (const el of elements) el.classList.remove('pdf-theme-mystic', 'pdf-theme-pink');
      document.documentElement.classList.remove('print-report-host');
    };
  }, [theme]);
}

/**
 * The report is never laid out on screen, so the font subsets its characters need are not fetched
 * until a print lays it out, too late for the sheets. Once the report has settled, they are
 * fetched; `data-report-fonts` tells a waiting print that they are in.
 */
function useReportFonts(root: React.RefObject<HTMLDivElement | null>, shown: ReportInputs, current: boolean) {
  useEffect(() => {
    const el = root.current;
    if (!el || !current) return;
    el.dataset.reportFonts = 'loading';
    const timer = window.setTimeout(() => {
      const fonts = document.fonts;
      const done = () => {
        if (root.current === el) el.dataset.reportFonts = 'ready';
      };
      if (!fonts?.load) return done();
      // Each character once: the faces a text needs follow from its characters alone, and the
      // report's whole text is long enough to make the look-up a noticeable pause.
      const characters = [...new Set(el.textContent ?? '')].join('');
      void fontSlicesRegistered()
        .then(() => fonts.load('12px "Noto Serif JP"', characters))
        .then(done, done);
    }, FONT_SETTLE_MS);
    return () => window.clearTimeout(timer);
  }, [root, shown, current]);
}

/** Fonts are fetched once typing has paused this long. */
const FONT_SETTLE_MS = 250;

/** The report follows the screen once typing has paused this long. */
export const REPORT_SETTLE_MS = 300;

/**
 * `value` once it has stayed the same for `ms`, applied as a transition. Building the whole report
 * takes several frames; during a run of keystrokes it is not built at all, and afterwards a
 * keystroke still comes first.
 */
function useSettled<T>(value: T, ms: number): T {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    if (settled === value) return;
    const timer = window.setTimeout(() => startTransition(() => setSettled(value)), ms);
    return () => window.clearTimeout(timer);
  }, [value, settled, ms]);
  return settled;
}

export function ReadingReport() {
  const [mounted, setMounted] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // The first chart reaches the screen before the report is built.
    startTransition(() => setMounted(true));
    void useRegisterStore.getState().load();
  }, []);

  const bundle = useChartStore((s) => s.bundle);
  const tone = useChartStore((s) => s.tone);
  const customerId = useChartStore((s) => s.activeCustomerId);
  const record = useRegisterStore((s) => (customerId ? s.records.find((r) => r.id === customerId) : undefined));
  const overrides = record?.interpretationOverrides;
  const outputSettings = usePreferencesStore((s) => s.outputSettings);
  const customTexts = usePreferencesStore((s) => s.customTexts);
  const printPages = usePreferencesStore((s) => s.printPages);
  const printSections = usePreferencesStore((s) => s.printSections);
  const ageDisplayMode = usePreferencesStore((s) => s.ageDisplayMode);
  const customSections = usePreferencesStore((s) => s.customSections);
  const pdfTheme = usePreferencesStore((s) => s.pdfTheme);
  const labelOverrides = useLabelOverrides();
  const term = useTermLabel();
  const star = useStarLabel();
  const replace = useReplaceTerms();
  const today = useToday();
  const printing = useReportStore((s) => s.printing);

  const labels = useMemo<Labels>(() => ({ term, star, replace }), [term, star, replace]);
  const live = useMemo<ReportInputs>(
    () => ({
      bundle,
      tone,
      overrides: overrides ?? {},
      outputSettings,
      customTexts,
      printPages,
      printSections,
      ageDisplayMode,
      customSections,
      labelOverrides,
      labels,
      today,
    }),
    [bundle, tone, overrides, outputSettings, customTexts, printPages, printSections, ageDisplayMode, customSections, labelOverrides, labels, today],
  );
  const settled = useSettled(live, REPORT_SETTLE_MS);
  const shown = printing ? live : settled;
  const theme = effectivePdfTheme(pdfTheme);
  useThemeClasses(theme);

  const complete = Boolean(shown.bundle?.meishiki && shown.bundle.daiun && shown.bundle.uchuban);
  useReportFonts(root, shown, (mounted || printing) && complete && shown === live);
  // Before it is built the report is not current; without a chart there is simply nothing to print.
  // A print that mounts the report builds it in the same render.
  const built = mounted || printing;
  if (!built || !complete)
    return <div id={REPORT_ROOT_ID} style={{ display: 'none' }} data-report-current={built && shown === live ? 'true' : 'false'} />;
  return (
    <div
      ref={root}
      id={REPORT_ROOT_ID}
      className="print-report hidden print:block"
      // Paper only: nothing of it is on the screen, nor for assistive technology there.
      aria-hidden
      data-theme={theme}
      data-report-current={shown === live ? 'true' : 'false'}
    >
      <style>{REPORT_STYLESHEET}</style>
      <ReportDocument inputs={shown} />
    </div>
  );
}
