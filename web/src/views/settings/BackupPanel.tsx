// Everything the reader keeps, in one file and back: clients with their texts, the dictionary,
// the settings and the tone. A restore only adds or overwrites.
import { useRef, useState, type ChangeEvent } from 'react';
import { parseBackupFile, planSummary, type BackupPlan } from '../../storage/transfer/backupFile';
import { readFileText } from '../../storage/transfer/readFileText';
import { applyBackup, restoreResult, RESTORE_WARNINGS_LOG } from '../../storage/transfer/restore';
import { exportFullBackup, storeRestoreTarget } from '../../storage/transfer/storeActions';
import { buttonDanger, buttonPrimary, buttonSecondary, muted } from '../widgets/ui';
import { useStillMounted } from '../widgets/useStillMounted';

const INTRO =
  '顧客名簿とカルテ（顧客専用の書き換え文）・鑑定文の用語辞書・設定一式 （表示テーマ・文体・用語カスタマイズ・カスタムセクションなど）を 1つのファイルに書き出します。PCの故障・買い替えに備えて、 定期的なバックアップをおすすめします。';
const GENERIC_FAILURE = '処理中にエラーが発生しました';

type Result = { ok: boolean; text: string } | null;

const reason = (failure: unknown) => (failure instanceof Error ? failure.message : GENERIC_FAILURE);

export function BackupPanel() {
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<Result>(null);
  const [pending, setPending] = useState<BackupPlan | null>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const stillMounted = useStillMounted();
  const show = (next: Result) => stillMounted() && setResult(next);
  const idle = () => stillMounted() && setBusy(false);

  const backUp = async () => {
    setBusy(true);
    setResult(null);
    try {
      const line = await exportFullBackup();
      if (line !== null) show({ ok: true, text: line });
    } catch (failure) {
      show({ ok: false, text: `書き出しに失敗しました: ${reason(failure)}` });
    } finally {
      idle();
    }
  };

  const choose = async (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = '';
    if (!file) return;
    setBusy(true);
    setResult(null);
    setPending(null);
    try {
      const parsed = parseBackupFile(await readFileText(file));
      if (parsed.plan === null) show({ ok: false, text: parsed.errors.join(' / ') });
      else if (stillMounted()) setPending(parsed.plan);
    } catch (failure) {
      show({ ok: false, text: `復元に失敗しました: ${reason(failure)}` });
    } finally {
      idle();
    }
  };

  const restore = async () => {
    if (!pending) return;
    setBusy(true);
    setResult(null);
    try {
      const outcome = await applyBackup(pending, storeRestoreTarget);
      if (pending.warnings.length > 0) console.warn(RESTORE_WARNINGS_LOG, pending.warnings);
      const { text, failed } = restoreResult(outcome, pending.warnings);
      show({ ok: !failed, text });
    } catch (failure) {
      show({ ok: false, text: `復元に失敗しました: ${reason(failure)}` });
    } finally {
      if (stillMounted()) setPending(null);
      idle();
    }
  };

  return (
    <div className="mt-3 flex flex-col gap-3 text-sm">
      <p className={muted}>{INTRO}</p>
      <div className="flex flex-wrap gap-3">
        <button type="button" className={buttonPrimary} disabled={busy} onClick={() => void backUp()}>
          バックアップを書き出す
        </button>
        <button type="button" className={buttonSecondary} disabled={busy} onClick={() => chooser.current?.click()}>
          バックアップから復元…
        </button>
        <input
          ref={chooser}
          type="file"
          accept=".json,application/json"
          className="hidden"
          aria-label="復元するバックアップファイル"
          onChange={(event) => void choose(event)}
        />
      </div>
      {pending && (
        <div
          role="alertdialog"
          aria-label="復元の確認"
          className="flex flex-col gap-2 rounded-xl border border-amber-300 bg-amber-50 p-4 text-amber-950 dark:border-amber-500/40 dark:bg-amber-400/10 dark:text-amber-100"
        >
          <p className="font-semibold">{`バックアップを復元しますか？（${planSummary(pending)}）`}</p>
          <p>・同じIDの顧客とカルテは、バックアップの内容で上書きされます</p>
          <p>・用語辞書は項目単位で上書きされます</p>
          <p>・設定はバックアップの内容に置き換わります</p>
          <p className="font-semibold">この操作は元に戻せません。</p>
          <div className="flex gap-3">
            <button type="button" className={buttonDanger} disabled={busy} onClick={() => void restore()}>
              復元を実行
            </button>
            <button type="button" className={buttonSecondary} disabled={busy} onClick={() => setPending(null)}>
              キャンセル
            </button>
          </div>
        </div>
      )}
      {result && (
        <p
          role={result.ok ? 'status' : 'alert'}
          className={`whitespace-pre-line ${result.ok ? 'text-emerald-700 dark:text-emerald-400' : 'text-rose-700 dark:text-rose-400'}`}
        >
          {result.text}
        </p>
      )}
    </div>
  );
}
