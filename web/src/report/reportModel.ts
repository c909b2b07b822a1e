// What the printed reading report holds: its optional pages and sections, which pages exist for a
// chart and settings, their order, leaf numbers and footer marks, and the texts of its chapters.
// Pure functions only; the components in this folder render what these return.
import type { CivilDate, ChartInput, InterpretationSection } from '../engine';
import { YEAR_RANGE } from '../engine/copies';
import type { CustomSection } from '../storage/preferencesStore';
import type { CustomerSection } from '../storage/clientTexts';

export const OPTIONAL_PAGES = [
  { id: 'energy', label: 'エネルギー・行動領域', description: '数理法＋宇宙盤のページ' },
  { id: 'zukai', label: '図解・家系', description: '相剋比和図＋十二親干法家系図のページ' },
  { id: 'unsei', label: '運勢（大運・年運）', description: '大運の旬一覧＋直近12年の年運表' },
  { id: 'hyakunen', label: '100年運表', description: '0〜100歳の年運一覧（2段組・初期OFF）' },
  { id: 'koyomi', label: '暦カレンダー（当月）', description: '当月の日運カレンダー（初期OFF）' },
] as const;

export type OptionalPageId = (typeof OPTIONAL_PAGES)[number]['id'];

export const PRINT_SECTIONS = [
  { id: 'honshitsu', label: '本質・性格' },
  { id: 'yosen', label: '人体星図（対人と社会の顔）' },
  { id: 'jusei-period', label: '人生三期の運勢エネルギー' },
  { id: 'tekishoku', label: '才能・適職' },
  { id: 'shugoshin', label: '守護神の活かし方' },
  { id: 'tenchusatsu', label: '宿命の天中殺' },
] as const;

/** The sections of the 宿命 chapter; every other printable section belongs to 開運. */
const SHUKUMEI_SECTION_IDS: ReadonlySet<string> = new Set(['honshitsu', 'yosen', 'jusei-period']);

export type ReportPageId = 'base' | 'energy' | 'shukumei' | 'kaiun' | 'fortune' | 'zukai' | 'unsei' | 'hyakunen' | 'koyomi';

const PAGE_ORDER: readonly { id: ReportPageId; kind: 'fixed' | 'flow'; title: string }[] = [
  { id: 'base', kind: 'fixed', title: '宿命の基本カルテ' },
  { id: 'energy', kind: 'fixed', title: 'エネルギー・行動領域の解析' },
  { id: 'shukumei', kind: 'flow', title: '鑑定文・宿命の章' },
  { id: 'kaiun', kind: 'flow', title: '鑑定文・開運の章' },
  { id: 'fortune', kind: 'flow', title: '総合診断' },
  { id: 'zukai', kind: 'fixed', title: '図解・家系' },
  { id: 'unsei', kind: 'flow', title: '運勢（大運・年運）' },
  { id: 'hyakunen', kind: 'fixed', title: '100年運表' },
  { id: 'koyomi', kind: 'fixed', title: '暦カレンダー' },
];

const LEAF_NUMBERS = ['一', '二', '三', '四', '五', '六', '七', '八', '九'] as const;

export interface ReportPage {
  id: ReportPageId;
  kind: 'fixed' | 'flow';
  /** 一 … 九 (the ninth repeats beyond nine pages). */
  leaf: string;
  /** "第三葉｜鑑定文・宿命の章". */
  leafTitle: string;
  /** "了" on the last page, else the leaf number. */
  footerMark: string;
  /** Every page but the first starts a new sheet. */
  breakBefore: boolean;
}

/** Whether each page (other than the always present first one) exists for this chart and settings. */
export type PagePresence = Record<Exclude<ReportPageId, 'base'>, boolean>;

export function reportPages(presence: PagePresence): ReportPage[] {
  const present = PAGE_ORDER.filter((page) => page.id === 'base' || presence[page.id]);
  return present.map((page, n) => {
    const leaf = LEAF_NUMBERS[Math.min(n, LEAF_NUMBERS.length - 1)]!;
    return {
      id: page.id,
      kind: page.kind,
      leaf,
      leafTitle: `第${leaf}葉｜${page.title}`,
      footerMark: n === present.length - 1 ? '了' : leaf,
      breakBefore: n > 0,
    };
  });
}

/** A preference map leaves an entry out or holds a non-boolean: only `false` switches a section off. */
export const isOn = (map: Record<string, unknown>, id: string) => map[id] !== false;
/** Optional pages are on only when switched on (the defaults carry the initial state). */
export const pageOn = (map: Record<string, unknown>, id: OptionalPageId) => map[id] === true;

export interface TextSection {
  key: string;
  title: string;
  paragraphs: string[];
  /** A common or client custom section (may split across sheets), not one of the chart's. */
  custom: boolean;
}

/** A client's rewrite as printed: one paragraph per line, blank lines dropped. */
export const rewriteParagraphs = (text: string) => text.split('\n').filter((line) => line.trim() !== '');

/** A custom section's content as printed: lines trimmed, blank ones dropped. */
export const customParagraphs = (content: string) =>
  content
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '');

export interface Replace {
  text(text: string): string;
  paragraphs(list: string[]): string[];
}

/** The chart's sections whose switch is not off, each with the client's rewrite when there is one. */
export function printableSections(
  sections: InterpretationSection[],
  printSections: Record<string, unknown>,
  overrides: Record<string, string>,
  replace: Replace,
): TextSection[] {
  return sections
    .filter((section) => isOn(printSections, section.id))
    .map((section) => {
      const rewrite = overrides[section.id];
      return {
        key: section.id,
        title: replace.text(section.title),
        paragraphs: typeof rewrite === 'string' ? rewriteParagraphs(rewrite) : replace.paragraphs(section.paragraphs),
        custom: false,
      };
    });
}

export function splitChapters(sections: TextSection[]): { shukumei: TextSection[]; kaiun: TextSection[] } {
  return {
    shukumei: sections.filter((s) => SHUKUMEI_SECTION_IDS.has(s.key)),
    kaiun: sections.filter((s) => !SHUKUMEI_SECTION_IDS.has(s.key)),
  };
}

/** Common sections of the target that are on, then the client's own, oldest first. */
export function customTextSections(
  common: CustomSection[],
  client: CustomerSection[],
  target: 'kantei' | 'sogo',
): TextSection[] {
  return [
    ...common
      .filter((s) => s.target === target && s.isEnabled)
      .map((s) => ({ key: `common:${s.id}`, title: s.title, paragraphs: customParagraphs(s.content), custom: true })),
    ...client.map((s) => ({ key: `client:${s.id}`, title: s.title, paragraphs: customParagraphs(s.content), custom: true })),
  ];
}

export type Density = 'dense' | 'medium' | 'loose';

/** Longer chapters print smaller so that a chapter stays within a few sheets. */
export function chapterDensity(sections: TextSection[]): Density {
  const length = sections.reduce((sum, s) => sum + s.paragraphs.reduce((n, p) => n + p.length, 0), 0);
  if (length > 3800) return 'dense';
  if (length > 2200) return 'medium';
  return 'loose';
}

export const formatDate = (date: CivilDate) => `${date.year}年${date.month}月${date.day}日`;

export function birthLine(input: ChartInput): string {
  const { year, month, day } = input.date;
  const time = input.time ? ` ${input.time.hour}時${String(input.time.minute).padStart(2, '0')}分` : '（時刻不明）';
  return `${year}年${month}月${day}日${time}`;
}

/** The kanshi of a sheet's leaf number: 一 for the first page and so on. */
export const leafNumber = (index: number) => LEAF_NUMBERS[Math.min(index, LEAF_NUMBERS.length - 1)]!;

export const closingLine = (schoolLabel: string) =>
  `本鑑定書は VESPERA（${schoolLabel}・節入り分単位判定・暦データ${YEAR_RANGE}）により自動生成されました`;
