// The shown tab's content. Tabs whose views are still to come show only their heading.
import { useChartStore } from '../../storage/chartStore';
import { useWorkspaceStore, type TabId } from '../../storage/workspaceStore';
import { MeishikiTab } from '../chart/MeishikiTab';
import { UchubanTab } from '../chart/UchubanTab';
import { ZukaiTab } from '../chart/ZukaiTab';
import { GraphTab } from '../chart/GraphTab';
import { KakeiTab } from '../chart/KakeiTab';
import { FortunePanel } from '../fortune/FortunePanel';
import { KoyomiTab } from '../fortune/KoyomiTab';
import { RegisterTable } from '../register/RegisterTable';
import { Section } from '../widgets/Section';
import { SettingsTab } from '../settings/SettingsTab';
import { AishoTab } from '../aisho/AishoTab';
import { panelId, tabId } from './TabBar';
import { tabNeedsChart } from './tabs';
import { card, muted } from '../widgets/ui';

const HEADINGS: Partial<Record<TabId, string>> = {
  unsei: '運勢（大運・年運・月運・日運）',
  zukai: '図解（相剋比和図・立体陰占図）',
  graph: '数理法エネルギー（五行の点数化）',
  aisho: '宇宙盤 相性診断（2人の行動領域の重なり）',
  koyomi: '暦カレンダー（月運・日運）',
  kakei: '家系（六親法・十二親干法）',
  meibo: '顧客名簿（一覧表）',
};

// Only the tabs that draw the chart follow it: typing birth data leaves the others alone.
function Content({ tab }: { tab: TabId }) {
  if (tabNeedsChart(tab)) return <ChartContent tab={tab} />;
  return tab === 'settings' ? <SettingsTab /> : <RegisterTable />;
}

function ChartContent({ tab }: { tab: TabId }) {
  const bundle = useChartStore((s) => s.bundle);

  if (!bundle) {
    return (
      <section className={card}>
        <p className={`text-sm ${muted}`}>入力内容を確認してください。</p>
      </section>
    );
  }
  switch (tab) {
    case 'meishiki':
      return <MeishikiTab meishiki={bundle!.meishiki} />;
    case 'uchuban':
      return <UchubanTab bundle={bundle!} />;
    case 'zukai':
      return <ZukaiTab insen={bundle!.meishiki.insen} />;
    case 'graph':
      return <GraphTab suuriho={bundle!.meishiki.suuriho} insen={bundle!.meishiki.insen} />;
    case 'kakei':
      return <KakeiTab meishiki={bundle!.meishiki} />;
    case 'aisho':
      return <AishoTab meishiki={bundle!.meishiki} />;
    case 'unsei':
      return (
        <Section heading={HEADINGS.unsei}>
          <FortunePanel bundle={bundle!} />
        </Section>
      );
    case 'koyomi':
      return (
        <Section heading={HEADINGS.koyomi}>
          <KoyomiTab meishiki={bundle!.meishiki} />
        </Section>
      );
    default:
      return <Section heading={HEADINGS[tab]} />;
  }
}

export function TabContent() {
  const activeTab = useWorkspaceStore((s) => s.activeTab);
  return (
    <div role="tabpanel" id={panelId(activeTab)} aria-labelledby={tabId(activeTab)} className="flex flex-col gap-6">
      <Content tab={activeTab} />
    </div>
  );
}
