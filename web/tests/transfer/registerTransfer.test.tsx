import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { useRegisterStore } from '../../src/storage/registerStore';
import { registerBackupText } from '../../src/storage/transfer/backupFile';
import { ImportConfirmBar, RegisterTransferButtons } from '../../src/views/register/RegisterTransferButtons';
import { useRegisterTransfer } from '../../src/views/register/useRegisterTransfer';
import { installFakeHost } from '../fakeHost';
import { record } from '../storage/records';
import { freshBrowserRegister } from '../storage/freshRegister';

/** The register tab's toolbar as the tab mounts it, with its notice line. */
function Toolbar() {
  const [notice, setNotice] = useState('');
  const transfer = useRegisterTransfer(setNotice);
  return (
    <>
      <RegisterTransferButtons transfer={transfer} />
      <ImportConfirmBar transfer={transfer} />
      <output>{notice}</output>
    </>
  );
}

beforeEach(() => {
  freshBrowserRegister();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const notice = () => screen.getByRole('status').textContent;
const choose = (text: string, name: string) =>
  fireEvent.change(screen.getByLabelText('取り込むファイル'), { target: { files: [new File([text], name)] } });

async function loaded() {
  await act(() => useRegisterStore.getState().load());
  await waitFor(() => expect(useRegisterStore.getState().migrating).toBeNull());
}

describe('the register tab’s file buttons', () => {
  it('exports nothing while the register is empty, then writes the CSV Excel opens', async () => {
    const written: Record<string, unknown>[] = [];
    installFakeHost({ 'plugin:dialog|save': () => '/home/reader/名簿.csv', save_text_file: (args) => void written.push(args) });
    render(<Toolbar />);
    await loaded();
    expect(button('CSV書き出し').disabled).toBe(true);
    expect(button('バックアップ').disabled).toBe(true);
    await act(() => useRegisterStore.getState().save(record('a', { memo: '=危険' })));
    expect(button('CSV書き出し').disabled).toBe(false);
    expect(button('CSV書き出し').title).toBe('Excelで開けるCSVファイルに書き出します');

    fireEvent.click(button('CSV書き出し'));
    await waitFor(() => expect(notice()).toBe('CSVに1件を書き出しました（Excelでそのまま開けます）'));
    const csv = written[0].contents as string;
    expect(csv.startsWith('\uFEFFid,氏名,生年月日,出生時刻,性別,日干,格局,鑑定日,メモ,登録日時\r\na,')).toBe(true);
    expect(csv).toContain(",'=危険,");

    fireEvent.click(button('バックアップ'));
    await waitFor(() => expect(notice()).toBe('バックアップ（JSON）に1件を書き出しました'));
    expect(JSON.parse(written[1].contents as string)).toMatchObject({ app: 'vespera', kind: 'meibo-backup', version: 1, records: [{ id: 'a' }] });
  });

  it('imports a CSV after the reader confirms, counting new, overwritten and skipped rows', async () => {
    render(<Toolbar />);
    await loaded();
    await act(() => useRegisterStore.getState().save(record('old', { interpretationOverrides: { honshitsu: '専用' } })));
    choose('id,氏名,生年月日,性別\r\nold,改名,1990-06-15,女\r\nnew,佐藤,1985/1/2,男\r\nbad,鈴木,2023-02-29,女', '名簿.csv');
    const bar = await screen.findByRole('alertdialog', { name: '取り込みの確認' });
    expect(bar.textContent).toBe(
      '2件を取り込みます（新規1・既存の上書き1・不正のため読み飛ばし1行）。 同じIDの顧客は上書きされます。実行しますか？取り込みを実行キャンセル',
    );
    fireEvent.click(button('取り込みを実行'));
    await waitFor(() => expect(notice()).toBe('2件を取り込みました（新規1・上書き1）'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    const stored = Object.fromEntries((await fallbackBackend.getAllCustomers()).map((c) => [c.id, c]));
    expect(Object.keys(stored).sort()).toEqual(['new', 'old']);
    expect(stored.old).toMatchObject({ name: '改名', interpretationOverrides: { honshitsu: '専用' } });
  });

  it.each([
    ['a full backup', '{"app":"vespera","kind":"full-backup","customers":[]}', 'x.json', '取り込めるデータがありませんでした。\nVESPERAの名簿バックアップ（JSON）ではありません'],
    ['a CSV of impossible dates', '氏名,生年月日,性別\nA,2023-02-29,女\nB,1990-04-31,男', 'x.csv', '取り込めるデータがありませんでした。\n2行目: 生年月日または性別が不正のため読み飛ばしました（A）\n3行目: 生年月日または性別が不正のため読み飛ばしました（B）'],
    ['a backup with a broken element', registerBackupText([record('a')]).replace('"records": [', '"records": [7,'), 'x.json', '取り込みに失敗しました: 1件目が顧客データの形式ではありません'],
  ])('stores nothing from %s and says why', async (_, text, name, message) => {
    const put = vi.spyOn(fallbackBackend, 'putCustomer');
    render(<Toolbar />);
    await loaded();
    choose(text, name);
    await waitFor(() => expect(notice()).toBe(message));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(put).not.toHaveBeenCalled();
  });

  it('cancelling the confirmation stores nothing', async () => {
    const put = vi.spyOn(fallbackBackend, 'putCustomer');
    render(<Toolbar />);
    await loaded();
    choose(registerBackupText([record('a')]), 'a.json');
    await screen.findByRole('alertdialog');
    fireEvent.click(button('キャンセル'));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(put).not.toHaveBeenCalled();
  });
});
