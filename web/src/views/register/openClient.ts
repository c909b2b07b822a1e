// The two ways a register client leaves the register views: as the chart on screen, linked to the
// record, or as the partner of the compatibility tab.
import { useChartStore } from '../../storage/chartStore';
import { recordToInput, type CustomerRecord } from '../../storage/customerRecord';
import { useWorkspaceStore } from '../../storage/workspaceStore';

export function openAsClient(record: CustomerRecord): void {
  useChartStore.getState().setInput(recordToInput(record), record.id);
  useWorkspaceStore.getState().setTab('meishiki');
}

export function sendAsPartner(record: CustomerRecord): void {
  useWorkspaceStore.getState().sendPartnerToAisho(recordToInput(record));
}
