// The reader's names for terms and stars, as views use them. The labels and the replacement
// algorithm live in the engine; this only binds them to the current labelOverrides.
import { useMemo } from 'react';
import {
  buildReplacementPairs,
  replaceTerms,
  replaceTermsInParagraphs,
  starLabel,
  termLabel,
  type LabelOverrides,
  type ReplacementPair,
} from '../engine';
import { usePreferencesStore } from './preferencesStore';

let pairsFor: LabelOverrides | null = null;
let pairs: ReplacementPair[] = [];

/** Built once per change of labelOverrides and shared by every view (and the report). */
export function replacementPairsFor(labelOverrides: LabelOverrides): ReplacementPair[] {
  if (labelOverrides !== pairsFor) {
    pairs = buildReplacementPairs(labelOverrides);
    pairsFor = labelOverrides;
  }
  return pairs;
}

export const useLabelOverrides = () => usePreferencesStore((s) => s.labelOverrides);

/** Remembers each answer until the overrides change, so redrawing a chart asks the engine nothing. */
function remembered(look: (key: string) => string): (key: string) => string {
  const answers = new Map<string, string>();
  return (key: string) => {
    let answer = answers.get(key);
    if (answer === undefined) answers.set(key, (answer = look(key)));
    return answer;
  };
}

export function useTermLabel(): (key: string) => string {
  const overrides = useLabelOverrides();
  return useMemo(() => remembered((key) => termLabel(key, overrides)), [overrides]);
}

/** A star's name as the reader calls it. */
export type StarLabel = (name: string) => string;

export function useStarLabel(): StarLabel {
  const overrides = useLabelOverrides();
  return useMemo(() => remembered((name) => starLabel(name, overrides)), [overrides]);
}

export function useReplacementPairs(): ReplacementPair[] {
  return replacementPairsFor(useLabelOverrides());
}

/** Applies the reader's names to generated text; never use it on a client's own texts. */
export function useReplaceTerms(): { text(text: string): string; paragraphs(paragraphs: string[]): string[] } {
  const current = useReplacementPairs();
  return useMemo(
    () => ({
      text: (text: string) => (current.length === 0 ? text : replaceTerms(text, current)),
      paragraphs: (list: string[]) => (current.length === 0 ? list : replaceTermsInParagraphs(list, current)),
    }),
    [current],
  );
}
