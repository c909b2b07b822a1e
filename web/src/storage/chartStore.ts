// The chart on screen. Created when the workspace code first loads, which the reading-text gate
// allows only after the texts are installed, so the very first chart already reads them.
// Import it from workspace code only: loading it earlier would compute before the engine exists.
import { create } from 'zustand';
import { computeBundle, type ChartBundle, type ChartInput, type TextOverrides, type Tone } from '../engine';
import { DEFAULT_SCHOOL_ID, TONES } from '../engine/copies';
import { readLocal, writeLocal } from './localStore';
import { noonBirth } from './noonBirth';
import { PAGE_START_YEAR } from './pageStart';

export const TONE_STORAGE_KEY = 'vespera_interpretation_tone';
export { DEFAULT_SCHOOL_ID };

export const DEFAULT_INPUT: ChartInput = noonBirth({ year: 1990, month: 6, day: 15 }, 'female');

export interface ChartState {
  input: ChartInput;
  schoolId: string;
  bundle: ChartBundle | null;
  error: string | null;
  textOverrides: TextOverrides;
  tone: Tone;
  activeCustomerId: string | null;
  /** Without a customer id the chart is detached from the register entry it came from. */
  setInput(input: ChartInput, customerId?: string | null): void;
  setSchool(schoolId: string): void;
  setTextOverrides(overrides: TextOverrides): void;
  setTone(tone: Tone): void;
}

export function readStoredTone(): Tone {
  const stored = readLocal(TONE_STORAGE_KEY);
  return TONES.find((tone) => tone === stored) ?? 'standard';
}

export function createChartStore(nenunStartYear = PAGE_START_YEAR - 1) {
  const compute = (input: ChartInput, schoolId: string, textOverrides: TextOverrides, tone: Tone) => {
    const { bundle, error } = computeBundle(input, schoolId, textOverrides, tone, nenunStartYear);
    // Exactly one of the two: an error never sits beside an older chart.
    return bundle ? { bundle, error: null } : { bundle: null, error: error ?? '計算中に不明なエラーが発生しました' };
  };

  return create<ChartState>()((set, get) => {
    const tone = readStoredTone();
    return {
      input: DEFAULT_INPUT,
      schoolId: DEFAULT_SCHOOL_ID,
      textOverrides: {},
      tone,
      activeCustomerId: null,
      ...compute(DEFAULT_INPUT, DEFAULT_SCHOOL_ID, {}, tone),

      setInput(input, customerId) {
        const { schoolId, textOverrides, tone } = get();
        set({ input, activeCustomerId: customerId ?? null, ...compute(input, schoolId, textOverrides, tone) });
      },
      setSchool(schoolId) {
        const { input, textOverrides, tone } = get();
        set({ schoolId, ...compute(input, schoolId, textOverrides, tone) });
      },
      setTextOverrides(textOverrides) {
        const { input, schoolId, tone } = get();
        set({ textOverrides, ...compute(input, schoolId, textOverrides, tone) });
      },
      setTone(tone) {
        writeLocal(TONE_STORAGE_KEY, tone);
        const { input, schoolId, textOverrides } = get();
        set({ tone, ...compute(input, schoolId, textOverrides, tone) });
      },
    };
  });
}

export const useChartStore = createChartStore();
