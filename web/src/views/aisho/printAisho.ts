// Printing the compatibility report: the workspace switches to its print mode with a snapshot of
// the comparison, then the print dialog opens. The way back is the print mode's own button.
import type { CompatibilityResult, Meishiki } from '../../engine';
import { useWorkspaceStore } from '../../storage/workspaceStore';
import { PRINT_DELAY_MS, setWindowTitleOrLog } from '../workspace/printReadingReport';
import { aishoLayout, type AishoCustomTexts, type AishoLayoutId } from './layouts';

export interface PersonNames {
  self: string;
  partner: string;
}

/** The names printed for the pair: each input's name, or the layout's label for the person. */
export function pairNames(self: Meishiki, partner: Meishiki, layoutId: string): PersonNames {
  const layout = aishoLayout(layoutId);
  return {
    self: self.input.name.trim() || layout.selfLabel,
    partner: partner.input.name.trim() || layout.partnerLabel,
  };
}

export function aishoPrintTitle(self: Meishiki, partner: Meishiki, layoutId: string): string {
  const names = pairNames(self, partner, layoutId);
  return `${names.self}様_${names.partner}様_${aishoLayout(layoutId).docTitle}`;
}

export interface AishoPrintRequest {
  selfMeishiki: Meishiki;
  partnerMeishiki: Meishiki | null;
  total: CompatibilityResult | null;
  customTexts: AishoCustomTexts;
  layoutId: AishoLayoutId;
}

/** Starts the print mode; `openDialog` false only sets the payload (the command-line print). */
export function printAishoReport(request: AishoPrintRequest, openDialog = true): void {
  const { selfMeishiki, partnerMeishiki, total, customTexts, layoutId } = request;
  if (!partnerMeishiki || !total) return;
  const title = aishoPrintTitle(selfMeishiki, partnerMeishiki, layoutId);
  const originalDocTitle = document.title;
  document.title = title;
  setWindowTitleOrLog(title);
  useWorkspaceStore.getState().setAishoPrintPayload({
    selfMeishiki,
    partnerMeishiki,
    total,
    // A copy: later rewrites on the screen must not reach a report already handed over.
    customTexts: { ...customTexts },
    layoutId,
    originalDocTitle,
  });
  // The print mode shows the report from its first line, wherever the tab was scrolled to.
  document.documentElement.scrollTop = 0;
  if (openDialog) window.setTimeout(() => window.print(), PRINT_DELAY_MS);
}
