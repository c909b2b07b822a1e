// Typed engine functions for the page. Load once with loadEngine(); everything else is synchronous.
import { call, callWithArgumentText, EngineError, engineLoaded, loadEngine } from './module';
import type {
  AgeDisplayMode,
  BranchMatch,
  BundleResult,
  ByPillar,
  ChartInput,
  CivilDate,
  CompatibilityResult,
  FamilyStems,
  FortuneContext,
  FortuneModuleInfo,
  FortuneRow,
  GuestRelation,
  Insen,
  LabelOverrides,
  Meishiki,
  MonthCalendar,
  Pillar,
  Relation,
  ReplacementPair,
  ResolvedFortuneItem,
  School,
  SchoolTag,
  SoukokuGraph,
  StrongestRelation,
  TermDefinition,
  TextEntry,
  TextOverrides,
  Tone,
  UchubanGeometry,
} from './types';

export * from './types';
export { EngineError, engineLoaded, loadEngine };

const chartOf = (meishiki: Meishiki) => ({ input: meishiki.input, schoolId: meishiki.schoolId });

export function computeBundle(
  input: ChartInput,
  schoolId: string,
  textOverrides: TextOverrides,
  tone: Tone,
  nenunStartYear: number,
): BundleResult {
  try {
    return call<BundleResult>('computeBundle', { input, schoolId, textOverrides, tone, nenunStartYear });
  } catch (error) {
    // The compute entry never throws: any failure becomes the chart's error text.
    return { bundle: null, error: error instanceof Error && error.message ? error.message : '計算中に不明なエラーが発生しました' };
  }
}

export const computePartnerChart = (input: ChartInput, schoolId: string) =>
  call<{ meishiki: Meishiki | null; error: string | null }>('computePartnerChart', { input, schoolId });
export const schoolRegistry = () => call<School[]>('schoolRegistry');
/** Tags of many births at once, each keyed by school id in registry order; a failed chart gives the empty tag. */
export const schoolTags = (inputs: ChartInput[]) => call<Record<string, SchoolTag>[]>('schoolTags', { inputs });

/** The rows read only the natal pillars and the solar birth year, sent instead of the birth the engine would chart again. */
export const yearFortuneRows = (meishiki: Meishiki, firstYear: number, count: number) =>
  call<FortuneRow[]>('yearFortuneRows', {
    pillars: meishiki.insen.pillars,
    setsunen: meishiki.koyomi.setsunen,
    firstYear,
    count,
  });
export const monthFortuneRows = (meishiki: Meishiki, year: number, firstMonth: number, count: number) =>
  call<FortuneRow[]>('monthFortuneRows', { ...chartOf(meishiki), year, firstMonth, count });
export const dayFortuneRows = (meishiki: Meishiki, date: CivilDate, count: number) =>
  call<FortuneRow[]>('dayFortuneRows', { ...chartOf(meishiki), date, count });
export const displayAge = (year: number, civilBirthYear: number, setsunen: number, mode: AgeDisplayMode) =>
  call<number>('displayAge', { year, civilBirthYear, setsunen, mode });
/** displayAge for each of the years, in order. */
export const displayAges = (years: number[], civilBirthYear: number, setsunen: number, mode: AgeDisplayMode) =>
  call<number[]>('displayAges', { years, civilBirthYear, setsunen, mode });
/**
 * Throws EngineError with the reader's message for a month outside the calendar. The calendar reads
 * only the natal pillars, so they go instead of the birth, which the engine would chart again.
 */
export const monthCalendar = (year: number, month: number, meishiki: Meishiki) =>
  call<MonthCalendar>('monthCalendar', { year, month, pillars: meishiki.insen.pillars });

export const familyStems = (meishiki: Meishiki) => call<FamilyStems>('familyStems', chartOf(meishiki));
export const uchubanGeometry = (pillars: ByPillar<Pillar>) => call<UchubanGeometry>('uchubanGeometry', { pillars });
export const soukokuGraph = (insen: Insen) => call<SoukokuGraph>('soukokuGraph', { pillars: insen.pillars });
export const guestRelations = (insen: Insen, guest: Pillar) =>
  call<GuestRelation[]>('guestRelations', { pillars: insen.pillars, guest });
export const pairRelations = (a: Pillar, b: Pillar) => call<Relation[]>('pairRelations', { a, b });
export const branchMatches = (natal: Pillar, other: Pillar) => call<BranchMatch[]>('branchMatches', { natal, other });
export const strongestRelation = (relations: GuestRelation[]) =>
  call<StrongestRelation | null>('strongestRelation', { relations });
/** The short reading of a day card, from its relations and the day pillar's stem. */
export const dayCardReading = (relations: GuestRelation[], dayStem: number) =>
  call<string>('dayCardReading', { relations, dayStem });
export const compareCharts = (person1: ByPillar<Pillar>, person2: ByPillar<Pillar>, overrides: TextOverrides) =>
  call<CompatibilityResult>('compareCharts', { person1, person2, overrides });

/** Installs the decrypted reading-text document; returns the reader's message when it cannot. */
export function installTexts(document: string): string | null {
  // One JSON value is set into the request as it is rather than as an escaped string, so the
  // engine parses it once; anything else goes as a string and gets the reader's message for it.
  let oneValue = true;
  try {
    JSON.parse(document);
  } catch {
    oneValue = false;
  }
  return oneValue
    ? callWithArgumentText<{ error: string | null }>('installTexts', `{"texts":${document}}`).error
    : call<{ error: string | null }>('installTexts', { document }).error;
}
export const textsInstalled = () => call<boolean>('textsInstalled');
export const textCatalogue = () => call<TextEntry[]>('textCatalogue');
export const textCategories = () => call<{ id: string; label: string }[]>('textCategories');
export const tones = () => call<{ id: Tone; label: string; description: string; sample: string }[]>('tones');
export const resolveText = (id: string, overrides: TextOverrides, tone: Tone = 'standard') =>
  call<string[]>('resolveText', { id, overrides, tone });

export const fortuneModules = () => call<FortuneModuleInfo[]>('fortuneModules');
export const resolveFortuneItem = (
  moduleId: string,
  context: FortuneContext | null,
  customTexts: Record<string, string[]>,
  tone: Tone = 'standard',
  labelOverrides: LabelOverrides = {},
) => call<ResolvedFortuneItem>('resolveFortuneItem', { moduleId, context, customTexts, tone, labelOverrides });
export const enabledModuleIds = (outputSettings: Record<string, boolean>) =>
  call<string[]>('enabledModuleIds', { outputSettings });

export const termDefinitions = () => call<TermDefinition[]>('termDefinitions');
export const termLabel = (key: string, labelOverrides: LabelOverrides) =>
  call<string>('termLabel', { key, labelOverrides });
export const starLabel = (name: string, labelOverrides: LabelOverrides) =>
  call<string>('starLabel', { name, labelOverrides });
export const buildReplacementPairs = (labelOverrides: LabelOverrides) =>
  call<ReplacementPair[]>('buildReplacementPairs', { labelOverrides });
export const replaceTerms = (text: string, pairs: ReplacementPair[]) => call<string>('replaceTerms', { text, pairs });
export const replaceTermsInParagraphs = (paragraphs: string[], pairs: ReplacementPair[]) =>
  call<string[]>('replaceTermsInParagraphs', { paragraphs, pairs });

export const aishoTypeText = (relationshipType: string, mode: string) =>
  call<string>('aishoTypeText', { relationshipType, mode });
export const nikkanModeText = (relation: string, mode: string, fallback: string[]) =>
  call<string[]>('nikkanModeText', { relation, mode, fallback });
export const ihouhoModeText = (kind: string, mode: string, fallback: string[]) =>
  call<string[]>('ihouhoModeText', { kind, mode, fallback });

/** Stem and branch characters of a pillar, e.g. 庚午. */
export const STEMS = ['甲', '乙', '丙', '丁', '戊', '己', '庚', '辛', '壬', '癸'] as const;
export const BRANCHES = ['子', '丑', '寅', '卯', '辰', '巳', '午', '未', '申', '酉', '戌', '亥'] as const;
export const pillarLabel = (pillar: Pillar) => STEMS[pillar.kan] + BRANCHES[pillar.shi];

export interface SymbolInfo {
  name: string;
  /** 0 = 木 … 4 = 水, in generation order. */
  phase: number;
  gogyo: string;
  inyo: string;
}
export interface SymbolTables {
  phases: string[];
  stems: SymbolInfo[];
  branches: SymbolInfo[];
  juseiEnergy: Record<string, number>;
}
let symbols: SymbolTables | null = null;
/** The engine's fixed tables of stems, branches and subordinate-star energies, read once. */
export const symbolTables = (): SymbolTables => (symbols ??= call<SymbolTables>('symbolTables'));
export const stemInfo = (kan: number) => symbolTables().stems[kan];
export const branchInfo = (shi: number) => symbolTables().branches[shi];
/** Energy points of a subordinate star; 0 for any other name. */
export const juseiEnergy = (star: string) => symbolTables().juseiEnergy[star] ?? 0;
export const phaseRelation = (a: number, b: number) =>
  call<{ kind: 'hiwa' | 'sousei' | 'soukoku'; from: 'a' | 'b' | 'none' }>('phaseRelation', { a, b });
