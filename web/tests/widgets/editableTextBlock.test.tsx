import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { EditableTextBlock } from '../../src/views/widgets/EditableTextBlock';

const edit = (text: string) => {
  fireEvent.click(screen.getByRole('button', { name: '✏️ 編集' }));
  fireEvent.change(screen.getByLabelText('本質の本文'), { target: { value: text } });
};

describe('EditableTextBlock', () => {
  it('shows the custom text over the default, one paragraph per non-blank line', () => {
    const { rerender } = render(<EditableTextBlock title="本質" defaultText={['一段目', '', '  二段目 ']} />);
    expect(screen.getAllByText(/段目/).map((p) => p.textContent)).toEqual(['一段目', '二段目']);
    rerender(<EditableTextBlock title="本質" defaultText={['一段目']} customText={'私の言葉'} />);
    expect(screen.queryByText('一段目')).toBeNull();
    expect(screen.getByText('私の言葉')).toBeTruthy();
  });

  it.each([
    ['resolves false', () => false],
    ['rejects', () => Promise.reject(new Error('x'))],
  ])('keeps the editor and the draft when the save %s, and closes after a later success', async (_, failing) => {
    const onSave = vi.fn(failing);
    render(<EditableTextBlock title="本質" defaultText="既定の文" onSave={onSave} />);
    edit('  書き直した文\n');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '保存' })));
    expect(onSave).toHaveBeenCalledWith('  書き直した文\n');
    expect((screen.getByLabelText('本質の本文') as HTMLTextAreaElement).value).toBe('  書き直した文\n');
    expect(screen.getByRole('alert').textContent).toContain('保存できませんでした');

    onSave.mockImplementation(() => true);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: '保存' })));
    expect(screen.queryByLabelText('本質の本文')).toBeNull();
  });

  it('closes an open editor without saving when the owner changes', () => {
    const onSave = vi.fn();
    const { rerender } = render(<EditableTextBlock title="本質" defaultText="既定" onSave={onSave} owner="client-a" />);
    edit('Aさんへの下書き');
    rerender(<EditableTextBlock title="本質" defaultText="既定" onSave={onSave} owner="client-b" />);
    expect(screen.queryByLabelText('本質の本文')).toBeNull();
    expect(onSave).not.toHaveBeenCalled();
  });

  it('offers no editing when not editable, and the reset only over a custom text', () => {
    const { rerender } = render(<EditableTextBlock title="本質" defaultText="既定" onSave={() => true} editable={false} />);
    expect(screen.queryByRole('button', { name: '✏️ 編集' })).toBeNull();
    rerender(<EditableTextBlock title="本質" defaultText="既定" onSave={() => true} onReset={() => true} />);
    expect(screen.queryByRole('button', { name: '↺ デフォルトに戻す' })).toBeNull();
    rerender(<EditableTextBlock title="本質" defaultText="既定" customText="独自" onSave={() => true} onReset={() => true} />);
    expect(screen.getByRole('button', { name: '↺ デフォルトに戻す' })).toBeTruthy();
  });
});
