// The register beside the form: registers the chart on screen and filters the register. The client
// cards come with the register views; until then the section registers, counts and reports failures.
import { useEffect, useId, useMemo, useState } from 'react';
import { useChartStore } from '../../storage/chartStore';
import { recordFromChart } from '../../storage/customerRecord';
import { useRegisterStore } from '../../storage/registerStore';
import { searchRecords } from '../../storage/searchRecords';
import { useFlashNotice } from '../widgets/FlashNotice';
import { Section } from '../widgets/Section';
import { buttonPrimary, field, muted } from '../widgets/ui';

const REGISTERED_NOTICE_MS = 2500;

export function QuickRegister() {
  const inputName = useChartStore((s) => s.input.name);
  const hasBundle = useChartStore((s) => s.bundle !== null);
  const records = useRegisterStore((s) => s.records);
  const schoolId = useChartStore((s) => s.schoolId);
  const status = useRegisterStore((s) => s.status);
  const error = useRegisterStore((s) => s.error);
  const [name, setName] = useState('');
  const [query, setQuery] = useState('');
  const shown = useMemo(() => searchRecords(records, { query, schoolId }), [records, query, schoolId]);
  const { notice, flash } = useFlashNotice(REGISTERED_NOTICE_MS);
  const nameId = useId();
  const searchId = useId();

  useEffect(() => {
    void useRegisterStore.getState().load();
  }, []);

  const register = async () => {
    const { bundle, input } = useChartStore.getState();
    if (!bundle) return;
    const registerStore = useRegisterStore.getState();
    await registerStore.save(recordFromChart(bundle.meishiki, name !== '' ? name : (input.name ?? '')));
    // A failed save keeps the typed name and shows the register's error instead.
    if (useRegisterStore.getState().error === null) {
      setName('');
      flash('名簿に登録しました。');
    }
  };

  return (
    <Section heading="顧客名簿（登録リスト）">
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <label htmlFor={nameId} className="sr-only">
          登録名
        </label>
        <input
          id={nameId}
          type="text"
          autoComplete="off"
          className={`${field} max-w-xs`}
          placeholder={inputName ? `登録名（既定: ${inputName}）` : '登録名を入力（例: 山田 花子）'}
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <button type="button" className={buttonPrimary} disabled={!hasBundle} onClick={() => void register()}>
          ＋ この命式を名簿に登録
        </button>
        <span className={`text-sm ${muted}`}>{records.length}件</span>
      </div>
      {notice !== null && (
        <p
          role="status"
          className="mt-3 rounded-lg border border-emerald-300 bg-emerald-50 px-4 py-2 text-sm text-emerald-800 dark:border-emerald-800 dark:bg-emerald-950/50 dark:text-emerald-300"
        >
          {notice}
        </p>
      )}
      {error !== null && (
        <p
          role="alert"
          className="mt-3 rounded-lg border border-rose-300 bg-rose-50 px-4 py-2 text-sm text-rose-700 dark:border-rose-900 dark:bg-rose-950/50 dark:text-rose-300"
        >
          {error}
        </p>
      )}
      <div className="mt-4 flex flex-wrap items-center gap-3">
        <label htmlFor={searchId} className="sr-only">
          名簿を検索
        </label>
        <input
          id={searchId}
          type="search"
          autoComplete="off"
          className={`${field} max-w-sm`}
          placeholder={'\u{1F50D} 名前・メモ・鑑定日で検索...'}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <span className={`text-sm ${muted}`}>表示 {shown.length}件</span>
      </div>
      {/* Idle only for the moment before the first load starts. */}
      {(status === 'idle' || status === 'loading') && <p className={`mt-3 text-sm ${muted}`}>読み込み中…</p>}
    </Section>
  );
}
