// Class names shared by the workspace's views, so light and dark stay consistent.

export const card =
  'rounded-2xl border border-stone-200 bg-white p-5 shadow-sm dark:border-slate-800 dark:bg-slate-900 dark:shadow-none';

export const sectionHeading = 'font-serif text-lg tracking-wide text-slate-800 dark:text-slate-100';

export const muted = 'text-slate-500 dark:text-slate-400';

export const fieldLabel = 'text-xs font-medium text-slate-600 dark:text-slate-300';

export const field =
  'w-full rounded-lg border border-stone-300 bg-white px-3 py-2 text-sm text-slate-900 shadow-inner ' +
  'focus:border-amber-500 focus:ring-2 focus:ring-amber-400/40 focus:outline-none ' +
  'disabled:cursor-not-allowed disabled:bg-stone-100 disabled:text-slate-500 ' +
  'dark:border-slate-700 dark:bg-slate-950 dark:text-slate-100 dark:disabled:bg-slate-900 dark:disabled:text-slate-500';

export const buttonSecondary =
  'rounded-lg border border-stone-300 bg-white px-3 py-1.5 text-sm text-slate-700 transition-colors ' +
  'hover:bg-stone-100 disabled:cursor-not-allowed disabled:opacity-50 ' +
  'dark:border-slate-700 dark:bg-slate-800 dark:text-slate-200 dark:hover:bg-slate-700';

export const buttonPrimary =
  'rounded-lg bg-amber-500 px-4 py-2 text-sm font-semibold text-slate-950 shadow-sm transition-colors ' +
  'hover:bg-amber-400 disabled:cursor-not-allowed disabled:bg-stone-300 disabled:text-stone-500 ' +
  'dark:disabled:bg-slate-700 dark:disabled:text-slate-400';

export const buttonDanger =
  'rounded-lg bg-rose-600 px-3 py-1.5 text-sm font-semibold text-white transition-colors hover:bg-rose-500';

/** Radio cards of the settings tab: the chosen one gets the amber ring and tint. */
export const choiceCard = (chosen: boolean) =>
  'flex cursor-pointer flex-col gap-1 rounded-xl border p-4 text-left transition-colors has-[:focus-visible]:ring-2 has-[:focus-visible]:ring-amber-400 ' +
  (chosen
    ? 'border-amber-400 bg-amber-50 ring-1 ring-amber-400 dark:border-amber-400/70 dark:bg-amber-400/10'
    : 'border-stone-200 hover:bg-stone-50 dark:border-slate-700 dark:hover:bg-slate-800/60');

export const choiceMarker = (chosen: boolean) =>
  'inline-block size-3.5 shrink-0 rounded-full border-2 ' +
  (chosen ? 'border-amber-500 bg-amber-500' : 'border-slate-400 dark:border-slate-500');
