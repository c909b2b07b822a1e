// Which reading text is being rewritten, for whom, and its draft. A draft belongs to the client it
// was opened for: once another client is active (or none) the editor is gone, so the draft can
// never be saved into another client's カルテ. The editor closes only after its save succeeded.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useRegisterStore, REGISTER_ERROR_FALLBACK } from '../../storage/registerStore';
import { saveClientText, type ActiveClient } from './activeClient';

interface Open {
  key: string;
  owner: string;
  draft: string;
}

export interface ReadingEditor {
  /** The key being edited for the active client, if any. */
  openKey: string | null;
  draft: string;
  busy: boolean;
  /** The register's message after a failed save or reset, with the key it was for. */
  failure: { key: string; message: string } | null;
  open(key: string, text: string): void;
  change(draft: string): void;
  cancel(): void;
  confirm(): Promise<void>;
  reset(key: string): Promise<void>;
}

const registerError = () => useRegisterStore.getState().error ?? REGISTER_ERROR_FALLBACK;

export function useReadingEditor(client: ActiveClient | null): ReadingEditor {
  const [state, setState] = useState<Open | null>(null);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<{ key: string; message: string } | null>(null);
  const owner = client?.id ?? null;
  const ownerNow = useRef(owner);
  ownerNow.current = owner;

  useEffect(() => {
    setState(null);
    setFailure(null);
  }, [owner]);

  const open = state !== null && state.owner === owner ? state : null;

  const confirm = useCallback(async () => {
    if (!open) return;
    setBusy(true);
    const ok = await saveClientText(open.owner, open.key, open.draft);
    setBusy(false);
    if (ownerNow.current !== open.owner) return;
    if (ok) {
      setFailure(null);
      setState((now) => (now && now.owner === open.owner && now.key === open.key ? null : now));
    } else {
      setFailure({ key: open.key, message: registerError() });
    }
  }, [open]);

  const reset = useCallback(
    async (key: string) => {
      if (owner === null) return;
      setBusy(true);
      const ok = await saveClientText(owner, key, '');
      setBusy(false);
      if (ownerNow.current !== owner) return;
      if (ok) {
        setFailure(null);
        setState((now) => (now && now.key === key ? null : now));
      } else {
        setFailure({ key, message: registerError() });
      }
    },
    [owner],
  );

  return {
    openKey: open?.key ?? null,
    draft: open?.draft ?? '',
    busy,
    failure,
    open: (key, text) => {
      if (owner === null) return;
      setFailure(null);
      setState({ key, owner, draft: text });
    },
    change: (draft) => setState((now) => (now ? { ...now, draft } : now)),
    cancel: () => {
      setFailure(null);
      setState(null);
    },
    confirm,
    reset,
  };
}
