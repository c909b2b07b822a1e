// Work that finishes after a screen has gone (a file dialog, a download, a host answer) must not
// set that screen's state: callbacks ask `stillMounted()` first.
import { useCallback, useEffect, useRef } from 'react';

/** A stable function telling whether the component is still mounted. */
export function useStillMounted(): () => boolean {
  const mounted = useRef(true);
  useEffect(() => {
    // Set again on every mount: a remount after an unmount (StrictMode does one) reuses the ref.
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return useCallback(() => mounted.current, []);
}
