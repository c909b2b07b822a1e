// Star names through the reader's labels, cached per set of labels: a 101-row table asks for
// the same two dozen names hundreds of times on every keystroke.
import { useMemo } from 'react';
import { starLabel } from '../../engine';
import { useLabelOverrides } from '../../storage/terminology';

export type StarLabel = (name: string) => string;

export function useCachedStarLabel(): StarLabel {
  const overrides = useLabelOverrides();
  return useMemo(() => {
    const cache = new Map<string, string>();
    return (name: string) => {
      let label = cache.get(name);
      if (label === undefined) {
        label = starLabel(name, overrides);
        cache.set(name, label);
      }
      return label;
    };
  }, [overrides]);
}
