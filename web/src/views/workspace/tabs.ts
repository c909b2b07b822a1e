// The tab bar, in bar order.
import type { TabId } from '../../storage/workspaceStore';

export const TABS: readonly { id: TabId; label: string }[] = [
  { id: 'meishiki', label: '命式' },
  { id: 'unsei', label: '運勢' },
  { id: 'uchuban', label: '宇宙盤' },
  { id: 'zukai', label: '図解' },
  { id: 'graph', label: 'グラフ' },
  { id: 'aisho', label: '相性診断' },
  { id: 'koyomi', label: '暦' },
  { id: 'kakei', label: '家系' },
  { id: 'meibo', label: '名簿' },
  { id: 'settings', label: '設定' },
];

/** These two work without a chart; every other tab needs one. */
export const tabNeedsChart = (tab: TabId) => tab !== 'meibo' && tab !== 'settings';
