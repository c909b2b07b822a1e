import { act } from '@testing-library/react';
import { DEFAULT_INPUT, DEFAULT_SCHOOL_ID, useChartStore } from '../../src/storage/chartStore';
import type { CustomerRecord } from '../../src/storage/customerRecord';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { useRegisterStore } from '../../src/storage/registerStore';
import { useWorkspaceStore } from '../../src/storage/workspaceStore';
import { record } from '../storage/records';
import { freshBrowserRegister } from '../storage/freshRegister';

/** A fresh browser store and stores, the default chart unlinked, on the 命式 tab. */
export function freshRegister() {
  freshBrowserRegister();
  useWorkspaceStore.setState({ activeTab: 'meishiki', pendingPartner: null });
  act(() => {
    useChartStore.getState().setInput(DEFAULT_INPUT);
    useChartStore.getState().setSchool(DEFAULT_SCHOOL_ID);
  });
}

/** A client whose tags are given for both schools, so nothing is computed for it. */
export const tagged = (
  id: string,
  stems: [string, string],
  extra: Partial<CustomerRecord> = {},
  patterns: [string[], string[]] = [[], []],
): CustomerRecord =>
  record(id, {
    nikkan: stems[0],
    kakuryoku: patterns[0],
    cachedTags: {
      'takao-standard': { nikkan: stems[0], kakuryoku: patterns[0] },
      shugakuin: { nikkan: stems[1], kakuryoku: patterns[1] },
    },
    ...extra,
  });

export async function seed(records: CustomerRecord[]) {
  for (const r of records) await fallbackBackend.putCustomer(r);
}

/** Waits until the register has loaded and finished its background tags (the fake store answers on timers). */
export async function settled() {
  const busy = () => useRegisterStore.getState().status !== 'ready' || useRegisterStore.getState().migrating !== null;
  while (busy()) await act(() => new Promise((r) => setTimeout(r, 10)));
}

/** Lets pending saves reach the store. */
export async function flushed() {
  for (let i = 0; i < 5; i++) await act(() => new Promise((r) => setTimeout(r, 10)));
}

export const storedRecord = async (id: string) => (await fallbackBackend.getAllCustomers()).find((r) => r.id === id);
