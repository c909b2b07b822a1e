import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { DEFAULT_INPUT, DEFAULT_SCHOOL_ID, useChartStore } from '../src/storage/chartStore';
import { BirthInputForm } from '../src/views/workspace/BirthInputForm';

const chart = () => useChartStore.getState();
const BANNER =
  '📇 名簿の顧客様を表示中です（生年月日などの変更はできません）。 鑑定文の書き換えはこの方専用としてカルテに保存されます。';

beforeEach(() => {
  act(() => {
    chart().setInput(DEFAULT_INPUT);
    chart().setSchool(DEFAULT_SCHOOL_ID);
  });
});

describe('BirthInputForm', () => {
  it('shows the chart input in labelled fields', () => {
    act(() => chart().setInput({ ...DEFAULT_INPUT, name: '山田 花子', gender: 'male', time: { hour: 7, minute: 5 } }));
    render(<BirthInputForm />);
    const values = ['氏名（任意）', '年（1897–2068）', '月', '日', '性別（大運の順逆に使用）', '時', '分', '流派'].map(
      (label) => (screen.getByLabelText(label) as HTMLInputElement).value,
    );
    expect(values).toEqual(['山田 花子', '1990', '6', '15', 'male', '7', '5', 'takao-standard']);
    expect((screen.getByLabelText('不明') as HTMLInputElement).checked).toBe(false);
    expect([...(screen.getByLabelText('性別（大運の順逆に使用）') as HTMLSelectElement).options].map((o) => o.text)).toEqual([
      '女性',
      '男性',
    ]);
    expect([...(screen.getByLabelText('流派') as HTMLSelectElement).options].map((o) => o.text)).toEqual([
      '高尾学館式（標準）',
      '朱学院式',
    ]);
  });

  it('removes the time with 不明 and restores 12:00 when it is unticked, whatever it was', () => {
    act(() => chart().setInput({ ...DEFAULT_INPUT, time: { hour: 3, minute: 45 } }));
    render(<BirthInputForm />);
    fireEvent.click(screen.getByLabelText('不明'));
    expect(chart().input.time).toBeNull();
    expect(screen.queryByLabelText('時')).toBeNull();
    expect(screen.queryByLabelText('分')).toBeNull();

    fireEvent.click(screen.getByLabelText('不明'));
    expect(chart().input.time).toEqual({ hour: 12, minute: 0 });
    expect((screen.getByLabelText('時') as HTMLInputElement).value).toBe('12');
    expect((screen.getByLabelText('分') as HTMLInputElement).value).toBe('0');
  });

  it.each<[string, string, (input: typeof DEFAULT_INPUT) => unknown, unknown]>([
    ['氏名（任意）', '山田 花子', (input) => input.name, '山田 花子'],
    ['性別（大運の順逆に使用）', 'male', (input) => input.gender, 'male'],
    ['時', '7', (input) => input.time, { hour: 7, minute: 0 }],
    ['分', '30', (input) => input.time, { hour: 12, minute: 30 }],
  ])('writes %s into the chart input, the other fields unchanged', (label, value, read, expected) => {
    render(<BirthInputForm />);
    fireEvent.change(screen.getByLabelText(label), { target: { value } });
    expect(read(chart().input)).toEqual(expected);
    expect(chart().input.date).toEqual(DEFAULT_INPUT.date);
    expect(chart().bundle!.meishiki.input).toEqual(chart().input);
  });

  it('locks every field but the school while a client is linked, and the school still recomputes', () => {
    act(() => chart().setInput({ ...DEFAULT_INPUT, name: '' }, 'customer-1'));
    render(<BirthInputForm />);
    expect(screen.getByText((_, node) => node?.tagName === 'P' && node.textContent === BANNER)).toBeTruthy();
    const locked = ['氏名（任意）', '年（1897–2068）', '月', '日', '性別（大運の順逆に使用）', '不明', '時', '分'];
    expect(locked.filter((label) => !(screen.getByLabelText(label) as HTMLInputElement).disabled)).toEqual([]);

    const before = chart().input;
    fireEvent.change(screen.getByLabelText('氏名（任意）'), { target: { value: '別人' } });
    fireEvent.change(screen.getByLabelText('年（1897–2068）'), { target: { value: '1985' } });
    fireEvent.click(screen.getByLabelText('不明'));
    expect(chart().input).toBe(before);

    const daysBefore = chart().bundle!.meishiki.koyomi.daysFromSetsuiri;
    fireEvent.change(screen.getByLabelText('流派'), { target: { value: 'shugakuin' } });
    expect(chart().schoolId).toBe('shugakuin');
    expect(chart().bundle!.meishiki.koyomi.daysFromSetsuiri).toBe(daysBefore + 1);
    expect(chart().activeCustomerId).toBe('customer-1');
  });

  it('unlinks the client and keeps the values with "紐付けを解除して自由入力"', () => {
    const linked = { ...DEFAULT_INPUT, name: '山田 花子', date: { year: 1985, month: 3, day: 3 } };
    act(() => chart().setInput(linked, 'customer-1'));
    render(<BirthInputForm />);
    fireEvent.click(screen.getByRole('button', { name: '紐付けを解除して自由入力' }));
    expect(chart().activeCustomerId).toBeNull();
    expect(chart().input).toEqual(linked);
    expect(screen.queryByRole('button', { name: '紐付けを解除して自由入力' })).toBeNull();
    expect((screen.getByLabelText('氏名（任意）') as HTMLInputElement).disabled).toBe(false);
  });

  it('shows the default school for a school id the registry does not know', () => {
    act(() => chart().setSchool('no-such-school'));
    render(<BirthInputForm />);
    expect((screen.getByLabelText('流派') as HTMLSelectElement).value).toBe(DEFAULT_SCHOOL_ID);
  });
});
