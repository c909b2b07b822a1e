// Whether a print is under way. While it is, the hidden report shows the current state directly
// instead of its deferred copy, and reads the clock again, so the sheets never lag the screen.
import { flushSync } from 'react-dom';
import { create } from 'zustand';

interface ReportState {
  printing: boolean;
}

export const useReportStore = create<ReportState>()(() => ({ printing: false }));

/** Brings the report up to date now (a synchronous render) and keeps it so until printing ends. */
export function startReportPrint(): void {
  flushSync(() => useReportStore.setState({ printing: true }));
}

export function endReportPrint(): void {
  useReportStore.setState({ printing: false });
}
