import { describe, expect, it } from 'vitest';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { createWorkspaceStore } from '../src/storage/workspaceStore';

describe('workspaceStore', () => {
  it('starts on the 命式 tab with nothing pending', () => {
    const { activeTab, pendingPartner, aishoPrintPayload } = createWorkspaceStore().getState();
    expect([activeTab, pendingPartner, aishoPrintPayload]).toEqual(['meishiki', null, null]);
  });

  it('hands a partner to the compatibility tab in one update', () => {
    const store = createWorkspaceStore();
    const seen: [string, unknown][] = [];
    store.subscribe((s) => seen.push([s.activeTab, s.pendingPartner]));
    const partner = { ...DEFAULT_INPUT, name: '相手' };
    store.getState().sendPartnerToAisho(partner);
    expect(seen).toEqual([['aisho', partner]]);
    store.getState().clearPendingPartner();
    expect(store.getState().pendingPartner).toBeNull();
    expect(store.getState().activeTab).toBe('aisho');
  });
});
