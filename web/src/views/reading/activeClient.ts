// The client whose カルテ the reading texts belong to: the register record the chart on screen is
// linked to. A link to a record that is gone counts as no link, so nothing can be saved into it.
import { useMemo } from 'react';
import { withClientText, type Overrides } from '../../storage/clientTexts';
import { saveClientTexts, useLinkedClient } from '../karte/useLinkedClient';

export interface ActiveClient {
  id: string;
  name: string;
  overrides: Overrides | undefined;
}

export function useActiveClient(): ActiveClient | null {
  const record = useLinkedClient();
  return useMemo(
    () => (record ? { id: record.id, name: record.name, overrides: record.interpretationOverrides } : null),
    [record],
  );
}

/**
 * Stores `text` under `key` in the client's カルテ (a blank text removes the key) on the record as
 * it is stored now. False when the save failed; the register holds the reason in `error`.
 */
export const saveClientText = (clientId: string, key: string, text: string): Promise<boolean> =>
  saveClientTexts(clientId, (overrides) => withClientText(overrides, key, text));
