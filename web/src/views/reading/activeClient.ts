// The client whose カルテ the reading texts belong to: the register record the chart on screen is
// linked to. A link to a record that is gone counts as no link, so nothing can be saved into it.
import { useEffect } from 'react';
import { useChartStore } from '../../storage/chartStore';
import { withClientText, withOverrides, type Overrides } from '../../storage/clientTexts';
import type { CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';

export interface ActiveClient {
  id: string;
  name: string;
  overrides: Overrides | undefined;
}

export function useActiveClient(): ActiveClient | null {
  const customerId = useChartStore((s) => s.activeCustomerId);
  const record = useRegisterStore((s): CustomerRecord | undefined =>
    customerId === null ? undefined : s.records.find((r) => r.id === customerId),
  );
  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);
  if (!record) return null;
  return { id: record.id, name: record.name, overrides: record.interpretationOverrides };
}

/**
 * Stores `text` under `key` in the client's カルテ (a blank text removes the key) on the record as
 * it is stored now. False when the save failed; the register holds the reason in `error`.
 */
export function saveClientText(clientId: string, key: string, text: string): Promise<boolean> {
  return useRegisterStore
    .getState()
    .update(clientId, (record) => withOverrides(record, withClientText(record.interpretationOverrides, key, text)));
}
