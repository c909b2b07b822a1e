// The quick register shows above every tab but the 名簿 tab, which has the table instead. Watching
// the tab here rather than in the workspace keeps a tab switch from re-rendering the whole workspace
// (birth form, header, hidden report).
import { useWorkspaceStore } from '../../storage/workspaceStore';
import { QuickRegister } from './QuickRegister';

export function QuickRegisterSlot() {
  const shown = useWorkspaceStore((s) => s.activeTab !== 'meibo');
  return shown ? <QuickRegister /> : null;
}
