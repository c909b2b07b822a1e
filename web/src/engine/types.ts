// Records of the engine, field for field as the engine writes them.

export interface Pillar {
  index: number;
  kan: number;
  shi: number;
}

export interface CivilDate {
  year: number;
  month: number;
  day: number;
}

export interface TimeOfDay {
  hour: number;
  minute: number;
}

export type Gender = 'male' | 'female';
export type Tone = 'standard' | 'assertive' | 'gentle';
export type AgeDisplayMode = 'man-nenrei' | 'setsuiri' | 'kazoedoshi';

/** Date parts may be NaN or null while the reader is still typing; the engine reports that. */
export interface ChartInput {
  date: CivilDate;
  time?: TimeOfDay | null;
  gender: Gender;
  name: string;
}

export interface ZokanSegment {
  untilDay: number;
  kan: number;
}

export interface School {
  id: string;
  label: string;
  yearBoundary: string;
  setsuiriPrecision: string;
  zokanTable: { segments: ZokanSegment[]; nijuhachigen: number[] }[];
  unknownTimeFallback: TimeOfDay;
  ritsuunRounding: string;
  zokanDayCount: string;
}

export interface ByPillar<T> {
  year: T;
  month: T;
  day: T;
}

export interface Koyomi {
  yearKanshi: Pillar;
  monthKanshi: Pillar;
  dayKanshi: Pillar;
  daysFromSetsuiri: number;
  governingSekki: { name: string; atMs: number };
  setsunen: number;
}

export interface Insen {
  pillars: ByPillar<Pillar>;
  zokan: ByPillar<number>;
  nijuhachigen: ByPillar<number[]>;
}

export interface Yosen {
  stars: { north: string; center: string; south: string; east: string; west: string };
  jusei: { early: string; middle: string; late: string };
}

export interface Tenchusatsu {
  group: string;
  branches: [number, number];
  hasBirthYear: boolean;
  hasBirthMonth: boolean;
}

export interface SuurihoRow {
  source: 'yearKan' | 'monthKan' | 'dayKan' | 'yearZokan' | 'monthZokan' | 'dayZokan';
  kan: number;
  gogyo: string;
  points: [number, number, number];
  subtotal: number;
}

export interface Suuriho {
  total: number;
  scores: { mokku: number; kaku: number; doko: number; ginku: number; suiku: number };
  byGogyo: Record<'木' | '火' | '土' | '金' | '水', number>;
  dominant: string;
  breakdown: SuurihoRow[];
}

export interface StemPresence {
  target: string;
  tenkan: boolean;
  zokan: boolean;
}

export interface Shugoshin {
  primary: string;
  secondary: string;
  imigami: string[];
  presence: { primaryInMeishiki: boolean; secondaryInMeishiki: boolean };
  detail: { primary: StemPresence; secondary: StemPresence; imigami: StemPresence[] };
}

export interface Kakukyoku {
  id: string;
  name: string;
  type: 'kaku' | 'kyoku';
  description: string;
}

export interface InterpretationSection {
  id: string;
  title: string;
  paragraphs: string[];
}

export interface Meishiki {
  input: ChartInput;
  schoolId: string;
  koyomi: Koyomi;
  insen: Insen;
  yosen: Yosen;
  tenchusatsu: Tenchusatsu;
  suuriho: Suuriho;
  shugoshin: Shugoshin;
  kakukyoku: Kakukyoku[];
  interpretation: { sections: InterpretationSection[] };
  warnings: string[];
}

export interface Relation {
  kind: string;
  detail?: string;
}

export interface GuestRelation {
  kind: string;
  pillars: string[];
  detail?: string;
}

export interface BranchMatch {
  type: 'gohou' | 'sanpou';
  name: string;
}

export interface FortuneRow {
  kanshi: Pillar;
  at: { year: number; month?: number; day?: number };
  startAge?: number;
  shusei: string;
  jusei: string;
  isohou: GuestRelation[];
  isTenchusatsu: boolean;
}

export interface DaiunPeriod {
  kanshi: Pillar;
  startAge: number;
  shusei: string;
  jusei: string;
  isohou: GuestRelation[];
  isTenchusatsu: boolean;
}

export interface Daiun {
  direction: 'forward' | 'backward';
  ritsuun: number;
  preRitsuun: { kanshi: Pillar };
  periods: DaiunPeriod[];
  tenchusatsuPeriodIndices: number[];
  kake: {
    type: 'kakeagari' | 'kakesagari' | 'none';
    flags: {
      firstPeriodTenchusatsu: boolean;
      nichizaTenchusatsu: boolean;
      taihankaiWithDay: boolean;
      ritchinWithDay: boolean;
      natchinWithDay: boolean;
    };
  };
}

export interface Point {
  x: number;
  y: number;
}

export interface UchubanGeometry {
  radius: number;
  points: ByPillar<Point>;
  angles: ByPillar<number>;
  triangle: { area: number; areaRatio: number; centroid: Point; perimeter: number; isDegenerate: boolean };
}

export interface ChartBundle {
  meishiki: Meishiki;
  daiun: Daiun;
  nenun: FortuneRow[];
  uchuban: UchubanGeometry;
}

export interface BundleResult {
  bundle: ChartBundle | null;
  error: string | null;
}

export interface DayMatch {
  type: 'gohou' | 'sanpou';
  name: string;
  against: '年支' | '月支' | '日支';
  isHoushoukyu: boolean;
}

export interface CalendarDay {
  dateString: string;
  dayNum: number;
  isCurrentMonth: boolean;
  kanjiKake: string;
  isTenchusatsu: boolean;
  isMonthTenchusatsu: boolean;
  juudaiStar: string;
  juunidaiStar: string;
  ihouhoMatches: DayMatch[];
}

export interface MonthCalendar {
  year: number;
  month: number;
  isMonthTenchusatsu: boolean;
  days: CalendarDay[];
}

export interface FamilyEntry {
  id: string;
  label: string;
  kan: number;
  gogyo: string;
  inyo: string;
  shusei: string;
  derivation: string;
  presence: string[];
  generation: number;
}

export interface FamilyStems {
  gender: Gender;
  dayKan: number;
  entries: FamilyEntry[];
  presentCount: number;
}

export interface SoukokuGraph {
  nodes: {
    id: string;
    pillar: 'day' | 'month' | 'year';
    layer: 'kan' | 'shi';
    glyphIndex: number;
    gogyo: string;
    inyo: string;
    pos: Point;
  }[];
  edges: { from: string; to: string; kind: 'hiwa' | 'sousei' | 'soukoku'; route: 'vertical' | 'diagonal' | 'adjacent' | 'skip' }[];
  counts: { hiwa: number; sousei: number; soukoku: number };
}

export interface UchubanOverlap {
  person1Area: number;
  person2Area: number;
  overlapArea: number;
  overlapRatio: number;
  relationshipType: 'focused' | 'balanced' | 'spread' | 'none';
  person1: UchubanGeometry;
  person2: UchubanGeometry;
  overlapPolygon: Point[];
}

export interface CompatibilityResult {
  uchuban: UchubanOverlap;
  nikkanRelation: { type: 'kangou' | 'hiwa' | 'shoushou' | 'soukoku'; label: string; description: string[]; detail: string };
  ihouhoMatches: { combination: string; type: 'gohou' | 'sanpou'; name: string; isHoushoukyu: boolean }[];
}

export interface StrongestRelation {
  name: string;
  category: 'gohou' | 'sanpou';
  against: '年支' | '月支' | '日支';
  phenomenon: string;
}

export interface TextEntry {
  id: string;
  category: string;
  label: string;
  defaultParagraphs: string[];
}

export interface FortuneModuleInfo {
  id: string;
  title: string;
  displayTitle: string;
  description: string;
  basis: string;
}

export interface ResolvedFortuneItem {
  heading: string;
  paragraphs: string[];
  isCustom: boolean;
}

export interface FortuneContext {
  input: ChartInput;
  schoolId: string;
  nenunStartYear: number;
  ageDisplayMode?: AgeDisplayMode;
  today: CivilDate;
}

export interface TermDefinition {
  key: string;
  defaultLabel: string;
  hint: string;
  group: 'term' | 'shusei' | 'jusei';
}

export interface ReplacementPair {
  from: string;
  to: string;
}

/** Text id → paragraphs that replace the default reading text. */
export type TextOverrides = Record<string, string[]>;
/** Term key → the reader's own label; the key order decides the replacement order. */
export type LabelOverrides = Record<string, string>;

/** The register's tag of one chart under one school: its day stem ("" when the chart failed) and pattern names. */
export interface SchoolTag {
  nikkan: string;
  kakuryoku: string[];
}
