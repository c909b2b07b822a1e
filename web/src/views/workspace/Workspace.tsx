// The reader's single screen: header, birth input, quick register, the ten tabs and the footer,
// with the notice line and the private memo floating above them.
import { useEffect, useLayoutEffect, useState } from 'react';
import { YEAR_RANGE } from '../../engine/copies';
import { warmUpEngine } from '../../engine/warmUp';
import { useChartStore } from '../../storage/chartStore';
import { useDictionaryStore } from '../../storage/dictionaryStore';
import { useWorkspaceStore } from '../../storage/workspaceStore';
import { AishoPrintFrame } from './AishoPrintFrame';
import { BirthInputForm } from './BirthInputForm';
import { FlashNotice, useFlashNotice } from '../widgets/FlashNotice';
import { PrivateMemo } from './PrivateMemo';
import { QuickRegisterSlot } from '../register/QuickRegisterSlot';
import { DeferredReadingReport } from '../../report/DeferredReadingReport';
import { Section } from '../widgets/Section';
import { TabBar } from './TabBar';
import { TabContent } from './TabContent';
import { WorkspaceHeader } from './WorkspaceHeader';
import { startAishoReportFromLocation } from '../aisho/commandLineReport';

let firstChartMarked = false;

const FOOTER = `高尾学派（標準）・節入り分単位判定 ／ 暦データ ${YEAR_RANGE}`;

export default function Workspace() {
  useState(startAishoReportFromLocation);
  const hasBundle = useChartStore((s) => s.bundle !== null);
  const error = useChartStore((s) => s.error);
  const aishoPrintPayload = useWorkspaceStore((s) => s.aishoPrintPayload);
  const { notice, flash } = useFlashNotice();

  // Saved dictionary texts reach the chart as soon as the workspace shows.
  useEffect(() => void useDictionaryStore.getState().load(), []);

  // The engine's code is optimised while the reader has not started typing yet.
  useEffect(() => warmUpEngine(), []);

  // Committed, before layout and paint: the figures tell React's share from the browser's.
  useLayoutEffect(() => void performance.mark?.('vespera-workspace-committed'), []);

  // The host prints to PDF only once this is set; the mark lets the load time be measured.
  useEffect(() => {
    if (firstChartMarked || (!hasBundle && error === null)) return;
    firstChartMarked = true;
    document.documentElement.dataset.vesperaReady = 'true';
    performance.mark?.('vespera-first-chart');
  }, [hasBundle, error]);

  if (aishoPrintPayload) return <AishoPrintFrame payload={aishoPrintPayload} />;

  return (
    <div className="min-h-screen bg-stone-50 text-slate-900 dark:bg-slate-950 dark:text-slate-100">
      <div className="mx-auto flex max-w-6xl flex-col gap-6 px-6 py-8 print:hidden">
        <WorkspaceHeader flash={flash} />
        <Section heading="鑑定情報の入力">
          <div className="mt-4 flex flex-col gap-4">
            <BirthInputForm />
            {error !== null && (
              <p
                role="alert"
                className="rounded-lg border border-rose-300 bg-rose-50 px-4 py-3 text-sm text-rose-700 dark:border-rose-900 dark:bg-rose-950/50 dark:text-rose-300"
              >
                {error}
              </p>
            )}
          </div>
        </Section>
        <QuickRegisterSlot />
        <TabBar />
        <TabContent />
        <footer className="border-t border-stone-200 pt-4 text-center text-xs text-slate-500 dark:border-slate-800 dark:text-slate-500">
          {FOOTER}
        </footer>
      </div>
      <FlashNotice notice={notice} />
      <PrivateMemo />
      <DeferredReadingReport />
    </div>
  );
}
