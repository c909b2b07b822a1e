// The compatibility screen's own state: the partner and the reader's rewrites of this one pair.
// A fresh showing starts from the default partner; coming back from printing takes back what was
// printed. Rewrites belong to one pair, so a new partner from the register or another client on
// the chart drops them.
import { useEffect, useState } from 'react';
import type { ChartInput } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { noonBirth } from '../../storage/noonBirth';
import { useWorkspaceStore } from '../../storage/workspaceStore';
import type { AishoCustomTexts } from './layouts';

export const DEFAULT_PARTNER: ChartInput = noonBirth({ year: 1992, month: 3, day: 21 }, 'male');

export interface AishoSession {
  partner: ChartInput;
  customTexts: AishoCustomTexts;
  /** Changes whenever the pair changes hands, so an open editor closes with it. */
  pairId: number;
}

function initialSession(): AishoSession {
  const { pendingPartner, aishoResume } = useWorkspaceStore.getState();
  if (pendingPartner) return { partner: pendingPartner, customTexts: {}, pairId: 0 };
  if (aishoResume) return { partner: aishoResume.partner, customTexts: { ...aishoResume.customTexts }, pairId: 0 };
  return { partner: DEFAULT_PARTNER, customTexts: {}, pairId: 0 };
}

export function useAishoSession() {
  const [session, setSession] = useState(initialSession);
  const pendingPartner = useWorkspaceStore((s) => s.pendingPartner);
  const activeCustomerId = useChartStore((s) => s.activeCustomerId);
  const [customerSeen, setCustomerSeen] = useState(activeCustomerId);

  // What was taken over at the start is spent; a later showing starts fresh.
  useEffect(() => {
    useWorkspaceStore.getState().clearAishoResume();
  }, []);

  useEffect(() => {
    if (!pendingPartner) return;
    setSession((current) =>
      current.partner === pendingPartner ? current : { partner: pendingPartner, customTexts: {}, pairId: current.pairId + 1 },
    );
    useWorkspaceStore.getState().clearPendingPartner();
  }, [pendingPartner]);

  if (customerSeen !== activeCustomerId) {
    setCustomerSeen(activeCustomerId);
    setSession((current) => ({ ...current, customTexts: {}, pairId: current.pairId + 1 }));
  }

  return {
    ...session,
    setPartner(change: (current: ChartInput) => ChartInput) {
      setSession((current) => ({ ...current, partner: change(current.partner) }));
    },
    saveText(key: string, text: string) {
      setSession((current) => ({ ...current, customTexts: { ...current.customTexts, [key]: text } }));
    },
    resetText(key: string) {
      setSession((current) => {
        const { [key]: _dropped, ...rest } = current.customTexts;
        return { ...current, customTexts: rest };
      });
    },
  };
}
