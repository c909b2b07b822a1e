// The settings tab, holding the sections whose features exist so far, in their fixed order.
import { memo } from 'react';
import { AgeBasisSelector } from './AgeBasisSelector';
import { OutputSelectionSection } from '../reading/OutputSelectionPanel';
import { BackupPanel } from './BackupPanel';
import { CustomSectionEditor } from './CustomSectionEditor';
import { DictionaryEditor } from './DictionaryEditor';
import { PrintItemsSettings } from './PrintItemsSettings';
import { Section } from '../widgets/Section';
import { SupportPanel } from './SupportPanel';
import { TermEditor } from './TermEditor';
import { ToneSelector } from './ToneSelector';
import { UpdatePanel } from './UpdatePanel';

// Nothing here takes the chart: a keystroke in the birth form leaves the editors alone.
export const SettingsTab = memo(function SettingsTab() {
  return (
    <>
      <Section heading="バックアップと復元">
        <BackupPanel />
      </Section>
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
      <Section heading="表示名（用語）のカスタマイズ">
        <TermEditor />
      </Section>
      <Section heading="カスタム鑑定結果の追加（オリジナルセクション）">
        <CustomSectionEditor />
      </Section>
      <PrintItemsSettings />
      <OutputSelectionSection />
      <Section heading="鑑定文の用語辞書（星・格局など全127項目）">
        <DictionaryEditor />
      </Section>
    </>
  );
});
