// The hidden report is built only once the workspace is on screen and the page has gone quiet:
// its pages and the serif font for their text would otherwise share the start-up with the first
// chart. A print that comes earlier builds it at once.
import { useEffect, useState } from 'react';
import { whenIdle } from '../app/whenIdle';
import { ReadingReport, REPORT_ROOT_ID } from './ReadingReport';
import { useReportStore } from './reportStore';

/** How long after the workspace's first render the report waits before asking for an idle moment. */
export const REPORT_BUILD_DELAY_MS = 1500;
/** Built by then even on a page that never goes idle. */
const IDLE_TIMEOUT_MS = 2000;

export function DeferredReadingReport() {
  const printing = useReportStore((s) => s.printing);
  const [due, setDue] = useState(false);
  if (printing && !due) setDue(true);

  useEffect(() => {
    if (due) return;
    let cancelIdle = () => {};
    const timer = window.setTimeout(() => {
      cancelIdle = whenIdle(() => setDue(true), { timeout: IDLE_TIMEOUT_MS, fallbackMs: 0 });
    }, REPORT_BUILD_DELAY_MS);
    return () => {
      window.clearTimeout(timer);
      cancelIdle();
    };
  }, [due]);

  // The root is there from the start, marked out of date, so the host's PDF export waits for it.
  if (!due && !printing) return <div id={REPORT_ROOT_ID} style={{ display: 'none' }} data-report-current="false" />;
  return <ReadingReport />;
}
