// The bar of ten tabs. Arrow keys move between tabs the way a tab list does elsewhere.
import { useRef, type KeyboardEvent } from 'react';
import { useWorkspaceStore } from '../../storage/workspaceStore';
import { TABS } from './tabs';

export const tabId = (id: string) => `workspace-tab-${id}`;
export const panelId = (id: string) => `workspace-panel-${id}`;

export function TabBar() {
  const activeTab = useWorkspaceStore((s) => s.activeTab);
  const setTab = useWorkspaceStore((s) => s.setTab);
  const list = useRef<HTMLDivElement>(null);

  const onKeyDown = (event: KeyboardEvent) => {
    const current = TABS.findIndex((tab) => tab.id === activeTab);
    const moves: Record<string, number> = { ArrowRight: current + 1, ArrowLeft: current - 1, Home: 0, End: TABS.length - 1 };
    const target = moves[event.key];
    if (target === undefined) return;
    event.preventDefault();
    const next = TABS[(target + TABS.length) % TABS.length]!;
    setTab(next.id);
    list.current?.querySelector<HTMLButtonElement>(`#${tabId(next.id)}`)?.focus();
  };

  return (
    <div
      ref={list}
      role="tablist"
      aria-label="鑑定結果の切り替え"
      className="flex flex-wrap gap-1 rounded-2xl border border-stone-200 bg-white p-1.5 shadow-sm dark:border-slate-800 dark:bg-slate-900"
      onKeyDown={onKeyDown}
    >
      {TABS.map((tab) => {
        const selected = tab.id === activeTab;
        return (
          <button
            key={tab.id}
            id={tabId(tab.id)}
            type="button"
            role="tab"
            aria-selected={selected}
            aria-controls={panelId(tab.id)}
            tabIndex={selected ? 0 : -1}
            className={`rounded-xl px-3.5 py-2 text-sm transition-colors ${
              selected
                ? 'bg-slate-900 font-semibold text-amber-200 shadow dark:bg-amber-400 dark:text-slate-950'
                : 'text-slate-600 hover:bg-stone-100 dark:text-slate-300 dark:hover:bg-slate-800'
            }`}
            onClick={() => setTab(tab.id)}
          >
            {tab.label}
          </button>
        );
      })}
    </div>
  );
}
