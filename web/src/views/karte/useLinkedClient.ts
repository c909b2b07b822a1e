// The register client the chart on screen is linked to, and the saving of that client's own texts.
// Every view that shows rewritable texts reads and writes them through here.
import { useCallback, useEffect } from 'react';
import { useChartStore } from '../../storage/chartStore';
import { withClientText, withOverrides, type Overrides } from '../../storage/clientTexts';
import type { CustomerRecord } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';

/** The linked client's record; null without a link or when the record is gone. */
export function useLinkedClient(): CustomerRecord | null {
  const id = useChartStore((s) => s.activeCustomerId);
  const client = useRegisterStore((s) => (id === null ? null : (s.records.find((r) => r.id === id) ?? null)));
  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);
  return client;
}

/**
 * Changes the texts of one client, building on the record as last stored. Resolves true once stored;
 * on failure the register holds the reason.
 */
export function saveClientTexts(clientId: string, change: (overrides: Overrides | undefined) => Overrides): Promise<boolean> {
  return useRegisterStore.getState().update(clientId, (record) => withOverrides(record, change(record.interpretationOverrides)));
}

export interface ClientText {
  /** The client's own text under the key, or null (no client, or the standard text applies). */
  text: string | null;
  /** Whether the text can be rewritten: only while a client is linked. */
  editable: boolean;
  /** Changes with the linked client, so open editors close when another client is opened. */
  owner: string | null;
  /** Stores the text as typed; a blank text removes it so the standard text returns. */
  save(text: string): Promise<boolean>;
  /** Removes the client's text. */
  reset(): Promise<boolean>;
}

/** One rewritable text of the linked client, under a reading section id or a module key. */
export function useClientText(key: string): ClientText {
  const client = useLinkedClient();
  const clientId = client?.id ?? null;
  const save = useCallback(
    (text: string) => (clientId === null ? Promise.resolve(false) : saveClientTexts(clientId, (o) => withClientText(o, key, text))),
    [clientId, key],
  );
  const reset = useCallback(() => save(''), [save]);
  return { text: client?.interpretationOverrides?.[key] ?? null, editable: clientId !== null, owner: clientId, save, reset };
}
