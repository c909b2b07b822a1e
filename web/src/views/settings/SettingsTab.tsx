// The settings tab, holding the sections whose features exist so far, in their fixed order.
import { AgeBasisSelector } from './AgeBasisSelector';
import { PrintItemsSettings } from './PrintItemsSettings';
import { Section } from '../widgets/Section';
import { SupportPanel } from './SupportPanel';
import { ToneSelector } from './ToneSelector';
import { UpdatePanel } from './UpdatePanel';

export function SettingsTab() {
  return (
    <>
      <Section heading="アプリのアップデート">
        <UpdatePanel />
      </Section>
      <Section heading="サポート・お問い合わせ">
        <SupportPanel />
      </Section>
      <Section heading="鑑定文の文体">
        <ToneSelector />
      </Section>
      <Section heading="年齢の表示基準">
        <AgeBasisSelector />
      </Section>
      <PrintItemsSettings />
    </>
  );
}
