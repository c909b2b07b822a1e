// The 鑑定文 and 総合診断 sections of the 命式 tab, each followed by its added sections.
import type { Meishiki } from '../../engine';
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';
import { useActiveClient } from './activeClient';
import { ExtraSections } from './ExtraSections';
import { KanteiView } from './KanteiView';
import { ReadingExportButton } from './ReadingExportButton';
import { useExtraSections, useKanteiTexts, useSogoTexts } from './readingModel';
import { SogoView } from './SogoView';

export function ReadingSections({ meishiki }: { meishiki: Meishiki }) {
  const client = useActiveClient();
  const overrides = client?.overrides;
  const kantei = useKanteiTexts(meishiki, overrides);
  const sogo = useSogoTexts(meishiki, overrides);
  const kanteiExtra = useExtraSections(overrides, 'kantei');
  const sogoExtra = useExtraSections(overrides, 'sogo');
  const document = () => ({ clientName: client?.name ?? meishiki.input.name, kantei, kanteiExtra, sogo, sogoExtra });

  return (
    <>
      <Section heading="鑑定文" aside={<ReadingExportButton document={document} />}>
        <KanteiView texts={kantei} client={client} />
        <ExtraSections sections={kanteiExtra} target="kantei" />
      </Section>
      <Section heading="総合診断（鑑定スタジオ連動）" aside={<span className={`text-xs ${muted}`}>出力項目は「設定」タブで選択</span>}>
        <SogoView texts={sogo} client={client} />
        <ExtraSections sections={sogoExtra} target="sogo" />
      </Section>
    </>
  );
}
