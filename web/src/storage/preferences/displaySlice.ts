// How the application and its reports look: themes, zoom, the compatibility layout, the age basis.
import type { AgeDisplayMode } from '../../engine/types';
import { clampZoom } from './model';
import type { PreferencesSlice } from './state';
import type { AishoLayoutId, AppTheme, PdfThemeId } from './values';

export interface DisplayActions {
  setPdfTheme(id: PdfThemeId): void;
  setAppTheme(theme: AppTheme): void;
  setAppZoom(zoom: number): void;
  setAishoLayoutId(id: AishoLayoutId): void;
  setAgeDisplayMode(mode: AgeDisplayMode): void;
}

export const createDisplaySlice: PreferencesSlice<DisplayActions> = (set) => ({
  setPdfTheme: (pdfTheme) => set({ pdfTheme }),
  setAppTheme: (appTheme) => set({ appTheme }),
  setAppZoom: (zoom) => set({ appZoom: clampZoom(zoom) }),
  setAishoLayoutId: (aishoLayoutId) => set({ aishoLayoutId }),
  setAgeDisplayMode: (ageDisplayMode) => set({ ageDisplayMode }),
});
