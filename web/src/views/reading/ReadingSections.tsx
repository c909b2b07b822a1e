// The 鑑定文 and 総合診断 sections of the 命式 tab, each followed by its added sections.
import { useDeferredValue } from 'react';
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

export function ReadingSections({ meishiki }: { meishiki: Meishiki }) {
  const client = useActiveClient();
  const overrides = client?.overrides;
  const replace = useReplaceTerms();
  const kantei = useKanteiTexts(meishiki, overrides);
  // The modules resolve against fresh computations of the chart; while birth data is typed that
  // work waits until the keystroke's own redraw is on screen.
  const sogo = useSogoInputs(useDeferredValue(meishiki));
  const kanteiExtra = useExtraSections(overrides, 'kantei');
  const sogoExtra = useExtraSections(overrides, 'sogo');
  const document = (): ReadingDocument => ({
    clientName: client?.name ?? meishiki.input.name,
    kantei,
    kanteiExtra,
    sogo: allSogoTexts(sogo.ids, sogo.inputs, overrides, replace),
    sogoExtra,
  });

  return (
    <>
      <Section heading="鑑定文" aside={<ReadingExportButton document={document} />}>
        <KanteiView texts={kantei} client={client} />
        <CustomerSectionsBlock target="kantei" />
      </Section>
      <Section heading="総合診断（鑑定スタジオ連動）" aside={<span className={`text-xs ${muted}`}>出力項目は「設定」タブで選択</span>}>
        <SogoView ids={sogo.ids} inputs={sogo.inputs} client={client} />
        <CustomerSectionsBlock target="sogo" />
      </Section>
    </>
  );
}
