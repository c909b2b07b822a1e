import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ConfirmButton } from '../src/views/widgets/ConfirmButton';
import { FlashNotice, useFlashNotice } from '../src/views/widgets/FlashNotice';
import { MEMO_STORAGE_KEY, PrivateMemo } from '../src/views/workspace/PrivateMemo';

const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const ARMED = '本当に実行？（もう一度押す）';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  vi.useRealTimers();
});

describe('ConfirmButton', () => {
  it('acts only on the second press, and disarms itself', () => {
    const onConfirm = vi.fn();
    render(<ConfirmButton label="削除" onConfirm={onConfirm} />);
    fireEvent.click(screen.getByRole('button', { name: '削除' }));
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: ARMED }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button').textContent).toBe('削除');
    // The second press cancelled the disarm timer, so nothing is left running.
    expect(vi.getTimerCount()).toBe(0);
  });

  it.each<[string, number | undefined, number]>([
    ['the default', undefined, 4000],
    ['a custom', 1500, 1500],
  ])('left alone, returns to its label after %s timeout without acting', (_, timeoutMs, ms) => {
    const onConfirm = vi.fn();
    render(<ConfirmButton label="削除" onConfirm={onConfirm} timeoutMs={timeoutMs} />);
    fireEvent.click(screen.getByRole('button'));
    advance(ms - 1);
    expect(screen.getByRole('button').textContent).toBe(ARMED);
    advance(1);
    expect(screen.getByRole('button').textContent).toBe('削除');
    // A press after disarming arms it again rather than acting.
    fireEvent.click(screen.getByRole('button'));
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.getByRole('button').textContent).toBe(ARMED);
  });

  it('shows its own confirm label and style while armed', () => {
    render(<ConfirmButton label="全削除" confirmLabel="本当に全削除？" className="calm" confirmClassName="alarm" onConfirm={() => undefined} />);
    const button = screen.getByRole('button');
    expect(button.className).toBe('calm');
    fireEvent.click(button);
    expect([button.textContent, button.className]).toEqual(['本当に全削除？', 'alarm']);
  });

  it('armed for one owner, shows disarmed and arms anew for another, and acts only for its own', () => {
    const onConfirm = vi.fn();
    const view = render(<ConfirmButton label="削除" owner="a" onConfirm={onConfirm} />);
    fireEvent.click(screen.getByRole('button'));
    view.rerender(<ConfirmButton label="削除" owner="b" onConfirm={onConfirm} />);
    expect(screen.getByRole('button').textContent).toBe('削除');
    fireEvent.click(screen.getByRole('button'));
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.getByRole('button').textContent).toBe(ARMED);
    view.rerender(<ConfirmButton label="削除" owner="a" onConfirm={onConfirm} />);
    expect(screen.getByRole('button').textContent).toBe('削除');
    fireEvent.click(screen.getByRole('button'));
    fireEvent.click(screen.getByRole('button'));
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });

  it('ignores presses while disabled', () => {
    const onConfirm = vi.fn();
    render(<ConfirmButton label="削除" disabled onConfirm={onConfirm} />);
    fireEvent.click(screen.getByRole('button'));
    fireEvent.click(screen.getByRole('button'));
    expect(screen.getByRole('button').textContent).toBe('削除');
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it('cancels its timer when it leaves the screen', () => {
    const { unmount } = render(<ConfirmButton label="削除" onConfirm={() => undefined} />);
    fireEvent.click(screen.getByRole('button'));
    expect(vi.getTimerCount()).toBe(1);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

function Flasher() {
  const { notice, flash } = useFlashNotice();
  return (
    <>
      <button type="button" onClick={() => flash('一つ目')}>
        one
      </button>
      <button type="button" onClick={() => flash('二つ目\n改行あり')}>
        two
      </button>
      <FlashNotice notice={notice} />
    </>
  );
}

describe('FlashNotice', () => {
  const notice = () => screen.queryByRole('status')?.textContent ?? null;

  it('draws nothing without a notice and clears a notice after 4.5 s', () => {
    render(<Flasher />);
    expect(notice()).toBeNull();
    fireEvent.click(screen.getByText('one'));
    expect(notice()).toBe('一つ目');
    expect(screen.getByRole('status').className).toContain('print:hidden');
    advance(4499);
    expect(notice()).toBe('一つ目');
    advance(1);
    expect(notice()).toBeNull();
  });

  it('replaces the shown notice and restarts the clock', () => {
    render(<Flasher />);
    fireEvent.click(screen.getByText('one'));
    advance(3000);
    fireEvent.click(screen.getByText('two'));
    expect(notice()).toBe('二つ目\n改行あり');
    advance(4499);
    expect(notice()).toBe('二つ目\n改行あり');
    advance(1);
    expect(notice()).toBeNull();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('cancels its timer when its owner leaves the screen', () => {
    const { unmount } = render(<Flasher />);
    fireEvent.click(screen.getByText('one'));
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('PrivateMemo', () => {
  const toggle = () => screen.getByRole('button', { name: 'プライベートメモを開く' });

  it('opens with the stored text and stores every keystroke', () => {
    localStorage.setItem(MEMO_STORAGE_KEY, '前回: 転職の相談');
    render(<PrivateMemo />);
    expect(toggle().textContent).toBe('✏️');
    expect(screen.queryByRole('textbox')).toBeNull();

    fireEvent.click(toggle());
    expect(toggle().textContent).toBe('\u{1F4DD}');
    expect(screen.getByRole('heading').textContent).toBe('\u{1F4DD} 鑑定プライベートメモ');
    const memo = screen.getByPlaceholderText('相談者の悩み、次回の課題、印象などをここにメモします...') as HTMLTextAreaElement;
    expect(memo.value).toBe('前回: 転職の相談');
    fireEvent.change(memo, { target: { value: '前回: 転職の相談\n次回: 6月' } });
    expect(localStorage.getItem(MEMO_STORAGE_KEY)).toBe('前回: 転職の相談\n次回: 6月');
    expect(screen.getByText('※このメモは印刷されません')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'メモを閉じる' }));
    expect(screen.queryByRole('textbox')).toBeNull();
    fireEvent.click(toggle());
    expect((screen.getByRole('textbox') as HTMLTextAreaElement).value).toBe('前回: 転職の相談\n次回: 6月');
  });

  it('starts empty when nothing is stored', () => {
    render(<PrivateMemo />);
    fireEvent.click(toggle());
    expect((screen.getByRole('textbox') as HTMLTextAreaElement).value).toBe('');
  });
});
