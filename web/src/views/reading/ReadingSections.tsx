// The 鑑定文 and 総合診断 sections of the 命式 tab, each followed by its added sections.
import { memo, useDeferredValue } from 'react';
import type { Meishiki } from '../../engine';
import { useReplaceTerms } from '../../storage/terminology';
import { CustomerSectionsBlock } from '../karte/CustomerSectionsBlock';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { useActiveClient } from './activeClient';
import { KanteiView } from './KanteiView';
import { ReadingExportButton } from './ReadingExportButton';
import { allSogoTexts, useExtraSections, useKanteiTexts, useSogoInputs } from './readingModel';
import type { ReadingDocument } from './readingText';
import { SogoView } from './SogoView';

// Long texts below the chart: while they are out of view the page skips their layout, so typing
// birth data redraws only what is on screen (their last drawn height holds their place).
const laidOutInView = '[content-visibility:auto] [contain-intrinsic-size:40rem]';

export function ReadingSections({ meishiki }: { meishiki: Meishiki }) {
  // The texts follow the chart one render later: while birth data is typed, laying out pages of
  // text (and resolving the modules against fresh computations) waits until the keystroke's own
  // redraw of the chart is done, which does not even visit them.
  const later = useDeferredValue(meishiki);
  return <ReadingSectionsOf later={later} />;
}

const ReadingSectionsOf = memo(function ReadingSectionsOf({ later }: { later: Meishiki }) {
  const client = useActiveClient();
  const overrides = client?.overrides;
  const replace = useReplaceTerms();
  const kantei = useKanteiTexts(later, overrides);
  const sogo = useSogoInputs(later);
  const kanteiExtra = useExtraSections(overrides, 'kantei');
  const sogoExtra = useExtraSections(overrides, 'sogo');
  const document = (): ReadingDocument => ({
    clientName: client?.name ?? later.input.name,
    kantei,
    kanteiExtra,
    sogo: allSogoTexts(sogo.ids, sogo.inputs, overrides, replace),
    sogoExtra,
  });

  return (
    <>
      <Section heading="鑑定文" aside={<ReadingExportButton document={document} />} className={laidOutInView}>
        <KanteiView texts={kantei} client={client} />
        <CustomerSectionsBlock target="kantei" />
      </Section>
      <Section
        heading="総合診断（鑑定スタジオ連動）"
        aside={<span className={`text-xs ${muted}`}>出力項目は「設定」タブで選択</span>}
        className={laidOutInView}
      >
        <SogoView ids={sogo.ids} inputs={sogo.inputs} client={client} />
        <CustomerSectionsBlock target="sogo" />
      </Section>
    </>
  );
});
