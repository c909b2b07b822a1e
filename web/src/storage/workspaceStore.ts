// Which tab is shown, the partner handed to the compatibility tab and the compatibility print
// payload. Not persisted: every page life starts on the 命式 tab.
import { create } from 'zustand';
import type { ChartInput, Meishiki } from '../engine';

export type TabId = 'meishiki' | 'unsei' | 'uchuban' | 'zukai' | 'graph' | 'aisho' | 'koyomi' | 'kakei' | 'meibo' | 'settings';

/** What the compatibility report needs to print; filled in by the compatibility screen. */
export interface AishoPrintPayload {
  selfMeishiki: Meishiki;
  partnerMeishiki: Meishiki;
  total: unknown;
  customTexts: unknown;
  layoutId: string;
  originalDocTitle: string;
}

export interface WorkspaceState {
  activeTab: TabId;
  pendingPartner: ChartInput | null;
  aishoPrintPayload: AishoPrintPayload | null;
  setTab(tab: TabId): void;
  sendPartnerToAisho(partner: ChartInput): void;
  clearPendingPartner(): void;
  setAishoPrintPayload(payload: AishoPrintPayload | null): void;
}

export function createWorkspaceStore() {
  return create<WorkspaceState>()((set) => ({
    activeTab: 'meishiki',
    pendingPartner: null,
    aishoPrintPayload: null,
    setTab: (activeTab) => set({ activeTab }),
    sendPartnerToAisho: (pendingPartner) => set({ pendingPartner, activeTab: 'aisho' }),
    clearPendingPartner: () => set({ pendingPartner: null }),
    setAishoPrintPayload: (aishoPrintPayload) => set({ aishoPrintPayload }),
  }));
}

export const useWorkspaceStore = createWorkspaceStore();
