// The chip of a relation kind: joining kinds in emerald with ✦, clashing kinds in rose with ⚠.
import type { CrossMatch } from './layouts';

export const relationChipIcon = (type: CrossMatch['type']) => (type === 'gohou' ? '✦' : '⚠');

export const relationChipClass = (type: CrossMatch['type']) =>
  'rounded-full px-2.5 py-0.5 text-xs font-semibold ' +
  (type === 'gohou'
    ? 'bg-emerald-100 text-emerald-800 dark:bg-emerald-500/20 dark:text-emerald-200'
    : 'bg-rose-100 text-rose-800 dark:bg-rose-500/20 dark:text-rose-200');
