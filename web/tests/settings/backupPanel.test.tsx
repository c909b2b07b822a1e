import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useChartStore } from '../../src/storage/chartStore';
import { useDictionaryStore } from '../../src/storage/dictionaryStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { fullBackupText, registerBackupText } from '../../src/storage/transfer/backupFile';
import { BackupPanel } from '../../src/views/settings/BackupPanel';
import { installFakeHost } from '../fakeHost';
import { record } from '../storage/records';
import { freshBrowserRegister } from '../storage/freshRegister';

beforeEach(() => {
  freshBrowserRegister();
  useDictionaryStore.setState({ overrides: {}, status: 'idle', error: null, storedIn: null });
  usePreferencesStore.setState(initialPreferences());
  useChartStore.getState().setTone('standard');
  // The fake host has no SQL: the register works in the browser store, which the warning notes.
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

/** The desktop host's save dialog and file writer; `answer` is what the dialog returns. */
function savingHost(answer: string | null, write: (args: Record<string, unknown>) => unknown = () => null) {
  const written: Record<string, unknown>[] = [];
  const invoke = installFakeHost({
    'plugin:dialog|save': () => answer,
    save_text_file: (args) => {
      written.push(args);
      return write(args);
    },
  });
  return { written, invoke };
}

function choose(text: string, name = 'backup.json') {
  const input = screen.getByLabelText('復元するバックアップファイル') as HTMLInputElement;
  fireEvent.change(input, { target: { files: [new File([text], name, { type: 'application/json' })] } });
}

describe('writing the full backup', () => {
  it('asks where to save, writes the file and says what it holds', async () => {
    await fallbackBackend.putCustomer(record('a'));
    await fallbackBackend.putText('center:龍高星', ['辞書']);
    const { written, invoke } = savingHost('/home/reader/控え.json');
    render(<BackupPanel />);
    fireEvent.click(button('バックアップを書き出す'));
    expect(button('バックアップを書き出す').disabled).toBe(true);
    expect((await screen.findByRole('status')).textContent).toBe('バックアップを保存しました（顧客 1件・辞書 1項目・設定一式）');
    const dialog = invoke.mock.calls.find(([cmd]) => cmd === 'plugin:dialog|save')![1] as { defaultPath: string; filters: unknown };
    expect(dialog.defaultPath).toMatch(/^VESPERA_バックアップ_\d{8}\.json$/);
    expect(dialog.filters).toEqual([{ name: 'VESPERAバックアップ', extensions: ['json'] }]);
    expect(written).toHaveLength(1);
    expect(written[0].path).toBe('/home/reader/控え.json');
    expect(JSON.parse(written[0].contents as string)).toMatchObject({ app: 'vespera', kind: 'full-backup', customers: [{ id: 'a' }] });
    expect(button('バックアップを書き出す').disabled).toBe(false);
  });

  it('shows nothing when the dialog is cancelled', async () => {
    const { written } = savingHost(null);
    render(<BackupPanel />);
    fireEvent.click(button('バックアップを書き出す'));
    await waitFor(() => expect(button('バックアップを書き出す').disabled).toBe(false));
    expect(written).toEqual([]);
    expect(screen.queryByRole('status')).toBeNull();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['the write fails', () => savingHost('/x.json', () => Promise.reject('ファイルの保存に失敗しました: Permission denied')), '書き出しに失敗しました: ファイルの保存に失敗しました: Permission denied'],
    [
      'the register cannot be read',
      () => {
        vi.spyOn(fallbackBackend, 'getAllCustomers').mockRejectedValue(new Error('読み込みに失敗しました'));
        return savingHost('/x.json');
      },
      '書き出しに失敗しました: 顧客名簿を読み込めていません（読み込みに失敗しました）',
    ],
  ])('says so in red when %s', async (_, host, line) => {
    host();
    render(<BackupPanel />);
    fireEvent.click(button('バックアップを書き出す'));
    expect((await screen.findByRole('alert')).textContent).toBe(line);
  });
});

describe('restoring from the panel', () => {
  it('confirms with a summary, restores, and lists the first skipped items', async () => {
    render(<BackupPanel />);
    const fortune = { pdfTheme: 'gold', appTheme: 'light', aishoLayoutId: '', ageDisplayMode: 'x', appZoom: 'big' };
    choose(fullBackupText([record('a'), { name: '欠け' } as never], { 'center:龍高星': ['辞書'] }, fortune as never, 'gentle'));
    const box = await screen.findByRole('alertdialog', { name: '復元の確認' });
    expect(box.textContent).toBe(
      'バックアップを復元しますか？（顧客 1件・辞書 1項目・設定 あり・文体 あり）' +
        '・同じIDの顧客とカルテは、バックアップの内容で上書きされます・用語辞書は項目単位で上書きされます' +
        '・設定はバックアップの内容に置き換わりますこの操作は元に戻せません。復元を実行キャンセル',
    );
    fireEvent.click(button('復元を実行'));
    expect((await screen.findByRole('status')).textContent).toBe(
      '復元が完了しました（顧客 1件ほか）\n読み飛ばし: 2件目: 必須項目が欠けているため読み飛ばしました ／ ' +
        '設定「pdfTheme」は形式が不正のため現在の値を維持します ／ 設定「appZoom」は形式が不正のため現在の値を維持します ほか2件',
    );
    expect(console.warn).toHaveBeenCalledWith('[バックアップ復元] 読み飛ばした項目:', expect.any(Array));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect((await fallbackBackend.getAllCustomers()).map((c) => c.id)).toEqual(['a']);
    expect(usePreferencesStore.getState().appTheme).toBe('light');
    expect(useChartStore.getState().tone).toBe('gentle');
  });

  it('restores nothing when cancelled', async () => {
    render(<BackupPanel />);
    choose(registerBackupText([record('a')]));
    await screen.findByRole('alertdialog');
    expect(screen.getByText(/顧客 1件・辞書 0項目・設定 なし・文体 なし/)).toBeTruthy();
    fireEvent.click(button('キャンセル'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    await act(() => new Promise((r) => setTimeout(r, 20)));
    expect(await fallbackBackend.getAllCustomers()).toEqual([]);
  });

  it.each([
    ['{"kind"', 'JSONの解析に失敗しました'],
    ['{"kind":"full-backup","app":"other"}', 'VESPERAのバックアップファイルではありません'],
    ['{"kind":"full-backup","app":"vespera","customers":[null]}', '復元に失敗しました: 1件目が顧客データの形式ではありません'],
  ])('refuses %j in red', async (text, line) => {
    render(<BackupPanel />);
    choose(text);
    expect((await screen.findByRole('alert')).textContent).toBe(line);
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });
});
