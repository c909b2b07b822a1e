import { act, renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { usePreferencesStore } from '../src/storage/preferencesStore';
import { useReplacementPairs, useReplaceTerms, useStarLabel, useTermLabel } from '../src/storage/terminology';

const prefs = () => usePreferencesStore.getState();

beforeEach(() => {
  act(() => prefs().resetLabelOverrides());
});

describe('terminology for views', () => {
  it('labels terms and stars with the reader’s names and falls back to the defaults', () => {
    const { result } = renderHook(() => ({ term: useTermLabel(), star: useStarLabel() }));
    expect(result.current.term('nikkan')).toBe('日干');
    expect(result.current.term('no-such-term')).toBe('no-such-term');
    expect(result.current.star('貫索星')).toBe('貫索星');

    act(() => {
      prefs().setLabelOverride('nikkan', '日主');
      prefs().setLabelOverride('star:貫索星', '自立星');
    });
    expect(result.current.term('nikkan')).toBe('日主');
    expect(result.current.star('貫索星')).toBe('自立星');
    expect(result.current.star('石門星')).toBe('石門星');
  });

  it('rebuilds the replacement pairs when the overrides change, and only then', () => {
    const { result, rerender } = renderHook(() => useReplacementPairs());
    expect(result.current).toEqual([]);

    act(() => prefs().setLabelOverride('star:貫索星', '自立星'));
    const pairs = result.current;
    expect(pairs).toEqual([
      { from: '貫索星', to: '自立星' },
      { from: '貫索', to: '自立星' },
    ]);
    rerender();
    act(() => prefs().setAppTheme('light'));
    expect(result.current).toBe(pairs);

    act(() => prefs().setLabelOverride('kakuho', '格'));
    act(() => prefs().setLabelOverride('kakukyoku', '格局'));
    expect(result.current.map((p) => p.from)).toEqual(['格法・局法', '貫索星', '貫索', '格法']);
  });

  it('replaces default terms in generated text', () => {
    const { result } = renderHook(() => useReplaceTerms());
    expect(result.current.text('貫索星と貫索')).toBe('貫索星と貫索');
    act(() => {
      prefs().setLabelOverride('star:貫索星', '自立星');
      prefs().setLabelOverride('nikkan', '日主');
    });
    expect(result.current.text('貫索星と貫索')).toBe('自立星と自立星');
    expect(result.current.paragraphs(['日干は甲', '日干と貫索'])).toEqual(['日主は甲', '日主と自立星']);
  });
});
