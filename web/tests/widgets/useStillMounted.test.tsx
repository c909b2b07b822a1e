import { renderHook } from '@testing-library/react';
import { StrictMode } from 'react';
import { describe, expect, it } from 'vitest';
import { useStillMounted } from '../../src/views/widgets/useStillMounted';

describe('useStillMounted', () => {
  it.each([
    ['plain', undefined],
    ['under StrictMode (mount, unmount, mount again)', StrictMode],
  ])('answers true while mounted and false after unmount, %s', (_, wrapper) => {
    const { result, rerender, unmount } = renderHook(() => useStillMounted(), { wrapper });
    const first = result.current;
    expect(first()).toBe(true);
    rerender();
    // Stable, so effects that list it do not run again on every render.
    expect(result.current).toBe(first);
    unmount();
    expect(first()).toBe(false);
  });
});
