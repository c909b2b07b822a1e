// Which tab is shown, the partner handed to the compatibility tab and the compatibility print
// payload. Not persisted: every page life starts on the 命式 tab.
import { create } from 'zustand';
import type { ChartInput, CompatibilityResult, Meishiki } from '../engine';

export type TabId = 'meishiki' | 'unsei' | 'uchuban' | 'zukai' | 'graph' | 'aisho' | 'koyomi' | 'kakei' | 'meibo' | 'settings';

/** What the compatibility report needs to print; filled in by the compatibility screen. */
export interface AishoPrintPayload {
  selfMeishiki: Meishiki;
  partnerMeishiki: Meishiki;
  total: CompatibilityResult;
  customTexts: Record<string, string>;
  layoutId: string;
  originalDocTitle: string;
}

/** What the compatibility screen takes back when the reader returns from printing. */
export interface AishoResume {
  partner: ChartInput;
  customTexts: Record<string, string>;
}

export interface WorkspaceState {
  activeTab: TabId;
  pendingPartner: ChartInput | null;
  aishoPrintPayload: AishoPrintPayload | null;
  aishoResume: AishoResume | null;
  setTab(tab: TabId): void;
  sendPartnerToAisho(partner: ChartInput): void;
  clearPendingPartner(): void;
  setAishoPrintPayload(payload: AishoPrintPayload | null): void;
  /** Ends the print mode; the screen comes back with the printed partner and texts. */
  leaveAishoPrint(): void;
  clearAishoResume(): void;
}

export function createWorkspaceStore() {
  return create<WorkspaceState>()((set) => ({
    activeTab: 'meishiki',
    pendingPartner: null,
    aishoPrintPayload: null,
    aishoResume: null,
    setTab: (activeTab) => set({ activeTab }),
    sendPartnerToAisho: (pendingPartner) => set({ pendingPartner, activeTab: 'aisho' }),
    clearPendingPartner: () => set({ pendingPartner: null }),
    setAishoPrintPayload: (aishoPrintPayload) => set({ aishoPrintPayload }),
    leaveAishoPrint: () =>
      set(({ aishoPrintPayload: payload }) => ({
        aishoPrintPayload: null,
        aishoResume: payload && { partner: payload.partnerMeishiki.input, customTexts: payload.customTexts },
      })),
    clearAishoResume: () => set({ aishoResume: null }),
  }));
}

export const useWorkspaceStore = createWorkspaceStore();
