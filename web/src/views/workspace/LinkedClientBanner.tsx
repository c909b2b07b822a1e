// Shown while the chart is a register client's: their birth data is locked here, and rewritten
// texts go to their record.
import { useEffect } from 'react';
import { useChartStore } from '../../storage/chartStore';
import { useRegisterStore } from '../../storage/registerStore';
import { buttonSecondary } from '../widgets/ui';

export function LinkedClientBanner() {
  const customerId = useChartStore((s) => s.activeCustomerId);
  // The registered name; a client no longer in the register reads as "顧客".
  const clientName = useRegisterStore((s) => s.records.find((r) => r.id === customerId)?.name ?? null);
  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);

  const unlink = () => {
    const { input, setInput } = useChartStore.getState();
    setInput(input);
  };

  return (
    <div className="flex flex-wrap items-center justify-between gap-3 rounded-xl border border-amber-300 bg-amber-50 px-4 py-3 text-sm text-amber-900 dark:border-amber-400/40 dark:bg-amber-400/10 dark:text-amber-100">
      <p className="leading-relaxed">
        {'\u{1F4C7} 名簿の'}
        <strong className="font-semibold">{clientName ?? '顧客'}</strong>
        {'様を表示中です（生年月日などの変更はできません）。 鑑定文の書き換えはこの方専用としてカルテに保存されます。'}
      </p>
      <button type="button" className={buttonSecondary} onClick={unlink}>
        紐付けを解除して自由入力
      </button>
    </div>
  );
}
