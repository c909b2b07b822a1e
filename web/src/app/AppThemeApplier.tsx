// Keeps the root element in step with the screen theme and zoom preferences.
import { useEffect } from 'react';
import { usePreferencesStore } from '../storage/preferencesStore';

export function AppThemeApplier() {
  const appTheme = usePreferencesStore((s) => s.appTheme);
  const appZoom = usePreferencesStore((s) => s.appZoom);

  useEffect(() => {
    document.documentElement.classList.toggle('dark', appTheme === 'dark');
  }, [appTheme]);

  useEffect(() => {
    document.documentElement.style.setProperty('--app-zoom', String(appZoom));
  }, [appZoom]);

  return null;
}
