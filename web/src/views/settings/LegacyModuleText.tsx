// A diagnosis module whose common text was rewritten in an earlier version: marked, and resettable
// for every client at once. There is no editor for these texts any more.
import { hasCustomText, usePreferencesStore } from '../../storage/preferencesStore';
import { ConfirmButton } from '../widgets/ConfirmButton';

export function LegacyModuleText({ moduleId }: { moduleId: string }) {
  const custom = usePreferencesStore((s) => hasCustomText(moduleId, s.customTexts));
  const resetCustomText = usePreferencesStore((s) => s.resetCustomText);
  if (!custom) return null;
  return (
    <span className="inline-flex items-center gap-2">
      <span
        title="共通テンプレートが書き換え済みです（旧・鑑定スタジオで編集されたもの）"
        className="rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-800 dark:bg-amber-400/15 dark:text-amber-300"
      >
        カスタム
      </span>
      <ConfirmButton label="標準に戻す" confirmLabel="全顧客に反映されます—本当に戻す？" onConfirm={() => resetCustomText(moduleId)} />
    </span>
  );
}
