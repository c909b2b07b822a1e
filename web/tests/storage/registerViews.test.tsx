import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { useRegisterStore } from '../../src/storage/registerStore';
import { QuickRegister } from '../../src/views/register/QuickRegister';
import { LinkedClientBanner } from '../../src/views/workspace/LinkedClientBanner';
import { record } from './records';
import { freshBrowserRegister } from './freshRegister';

beforeEach(() => {
  freshBrowserRegister();
  act(() => useChartStore.getState().setInput({ ...DEFAULT_INPUT, name: '山田' }));
});

/** Waits until the register has loaded and finished its background tags (the fake store answers on timers). */
async function settled() {
  const busy = () => useRegisterStore.getState().status !== 'ready' || useRegisterStore.getState().migrating !== null;
  while (busy()) await act(() => new Promise((r) => setTimeout(r, 10)));
}

const stored = async () => (await fallbackBackend.getAllCustomers()).map((r) => r.name).sort();

describe('the quick register', () => {
  it('registers the chart under the typed name, else the chart’s name, else as unnamed', async () => {
    render(<QuickRegister />);
    await settled();
    expect(screen.getByText('0件')).toBeTruthy();
    const field = screen.getByLabelText('登録名') as HTMLInputElement;
    expect(field.placeholder).toBe('登録名（既定: 山田）');
    const button = screen.getByRole('button', { name: '＋ この命式を名簿に登録' });

    fireEvent.click(button);
    await screen.findByText('名簿に登録しました。');
    fireEvent.change(field, { target: { value: '   ' } });
    fireEvent.click(button);
    await screen.findByText('2件');
    fireEvent.change(field, { target: { value: '佐藤 ' } });
    fireEvent.click(button);
    await screen.findByText('3件');
    // The count follows the stored register; the field is cleared once the save has answered.
    await waitFor(() => expect(field.value).toBe(''));
    expect(await stored()).toEqual(['佐藤', '山田', '（無名）'].sort());
  });

  it('shows a failed save and keeps the typed name', async () => {
    render(<QuickRegister />);
    await settled();
    expect(screen.getByText('0件')).toBeTruthy();
    vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('保存に失敗しました'));
    const field = screen.getByLabelText('登録名') as HTMLInputElement;
    fireEvent.change(field, { target: { value: '鈴木' } });
    fireEvent.click(screen.getByRole('button', { name: '＋ この命式を名簿に登録' }));
    expect((await screen.findByRole('alert')).textContent).toBe('保存に失敗しました');
    expect(field.value).toBe('鈴木');
    expect(screen.getByText('0件')).toBeTruthy();
    vi.restoreAllMocks();
  });

  it('filters the register as the reader types', async () => {
    for (const r of [record('a', { name: '山田 花子' }), record('b', { name: '佐藤', memo: '山の話' }), record('c', { name: '鈴木' })])
      await fallbackBackend.putCustomer(r);
    render(<QuickRegister />);
    await settled();
    expect(screen.getByText('表示 3件')).toBeTruthy();
    fireEvent.change(screen.getByLabelText('名簿を検索'), { target: { value: '山' } });
    expect(screen.getByText('表示 2件')).toBeTruthy();
  });
});

describe('the linked-client banner', () => {
  it('names the registered client, or 顧客 when the record is gone', async () => {
    await fallbackBackend.putCustomer(record('c1', { name: '高橋 陽菜' }));
    act(() => useChartStore.getState().setInput(DEFAULT_INPUT, 'c1'));
    const { container } = render(<LinkedClientBanner />);
    await waitFor(() => expect(container.querySelector('strong')?.textContent).toBe('高橋 陽菜'));
    expect(container.querySelector('p')?.textContent).toBe(
      '\u{1F4C7} 名簿の高橋 陽菜様を表示中です（生年月日などの変更はできません）。 鑑定文の書き換えはこの方専用としてカルテに保存されます。',
    );
    await act(() => useRegisterStore.getState().remove('c1'));
    expect(container.querySelector('strong')?.textContent).toBe('顧客');
  });
});
