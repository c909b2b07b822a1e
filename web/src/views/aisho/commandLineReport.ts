// `vespera --aisho-report --print-to-pdf FILE` prints the compatibility report of the start chart
// and the default partner in the stored layout: the host opens the page with this fragment, and
// the print mode is set before the page first reports itself ready.
import { compareCharts, computePartnerChart } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { effectiveLayoutId } from './layouts';
import { printAishoReport } from './printAisho';
import { DEFAULT_PARTNER } from './useAishoSession';

export const AISHO_REPORT_FRAGMENT = '#aisho-report';

let started = false;

export function startAishoReportFromLocation(): void {
  if (started || window.location.hash !== AISHO_REPORT_FRAGMENT) return;
  started = true;
  const { bundle, schoolId, textOverrides } = useChartStore.getState();
  if (!bundle) return;
  const partner = computePartnerChart(DEFAULT_PARTNER, schoolId).meishiki;
  if (!partner) return;
  printAishoReport(
    {
      selfMeishiki: bundle.meishiki,
      partnerMeishiki: partner,
      total: compareCharts(bundle.meishiki.insen.pillars, partner.insen.pillars, textOverrides),
      customTexts: {},
      layoutId: effectiveLayoutId(usePreferencesStore.getState().aishoLayoutId),
    },
    false,
  );
}
