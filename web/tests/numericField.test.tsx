import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_INPUT, DEFAULT_SCHOOL_ID, useChartStore } from '../src/storage/chartStore';
import { BirthInputForm } from '../src/views/workspace/BirthInputForm';
import { digitsOnly, NumericField } from '../src/views/widgets/NumericField';

const chart = () => useChartStore.getState();

beforeEach(() => {
  act(() => {
    chart().setInput(DEFAULT_INPUT);
    chart().setSchool(DEFAULT_SCHOOL_ID);
  });
});

describe('digitsOnly', () => {
  it.each([
    ['１９８５', '1985'],
    ['1９8５', '1985'],
    ['1,985年', '1985'],
    [' 0７ ', '07'],
    ['－１２', '12'],
    ['abc', ''],
    ['٣٤', ''],
    ['', ''],
  ])('%j → %j', (text, digits) => {
    expect(digitsOnly(text)).toBe(digits);
  });
});

/** A field for 1897–2068 that keeps its value like the form does, recording every commit. */
function YearHarness({ onValue }: { onValue(value: number): void }) {
  const [value, setValue] = useState(1990);
  return (
    <NumericField
      id="year"
      label="年"
      value={value}
      min={1897}
      max={2068}
      onValue={(next) => {
        onValue(next);
        setValue(next);
      }}
    />
  );
}

describe('NumericField', () => {
  it.each<[string, string[], number[], number[], string]>([
    ['full-width digits', ['１', '１９', '１９８', '１９８５'], [1985], [], '1985'],
    ['a value below the range', ['1', '18'], [], [1897], '1897'],
    ['a value above the range', ['3', '30', '300', '3000'], [], [2068], '2068'],
    ['an emptied field', [''], [], [1897], '1897'],
    ['letters only', ['abc'], [], [1897], '1897'],
    ['digits among other characters', ['2000年'], [2000], [], '2000'],
    ['the value it already had', ['１９９０'], [1990], [], '1990'],
  ])('with %s: commits %j while typing, %j on leaving, then shows %s', (_, keystrokes, typing, leaving, shown) => {
    const onValue = vi.fn();
    render(<YearHarness onValue={onValue} />);
    const field = screen.getByLabelText('年') as HTMLInputElement;
    fireEvent.focus(field);
    for (const text of keystrokes) fireEvent.change(field, { target: { value: text } });
    expect(onValue.mock.calls.map(([v]) => v)).toEqual(typing);
    expect(field.value).toBe(keystrokes.at(-1));
    fireEvent.blur(field);
    expect(onValue.mock.calls.map(([v]) => v)).toEqual([...typing, ...leaving]);
    expect(field.value).toBe(shown);
  });

  it('forgets what was typed when focused again', () => {
    const onValue = vi.fn();
    render(<YearHarness onValue={onValue} />);
    const field = screen.getByLabelText('年') as HTMLInputElement;
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: '18' } });
    // Focus moves away without a blur reaching the field (a window switch), then comes back.
    fireEvent.focus(field);
    expect(field.value).toBe('1990');
    fireEvent.blur(field);
    expect(onValue).not.toHaveBeenCalled();
  });

  it('selects its whole content on focus so typing replaces it', () => {
    render(<YearHarness onValue={() => undefined} />);
    const field = screen.getByLabelText('年') as HTMLInputElement;
    act(() => field.focus());
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 4]);
  });
});

describe('NumericField in the birth form', () => {
  const year = () => screen.getByLabelText('年（1897–2068）') as HTMLInputElement;

  it('sets the year from full-width digits while typing', () => {
    render(<BirthInputForm />);
    fireEvent.focus(year());
    fireEvent.change(year(), { target: { value: '１９８５' } });
    expect(chart().input.date.year).toBe(1985);
    expect(chart().bundle!.meishiki.koyomi.setsunen).toBe(1985);
    expect(year().value).toBe('１９８５');
    fireEvent.blur(year());
    expect(year().value).toBe('1985');
  });

  it('leaves the chart alone while 18 is typed, and sets 1897 on leaving', () => {
    render(<BirthInputForm />);
    const before = chart().input;
    fireEvent.focus(year());
    fireEvent.change(year(), { target: { value: '1' } });
    fireEvent.change(year(), { target: { value: '18' } });
    expect(chart().input).toBe(before);
    fireEvent.blur(year());
    expect(chart().input.date).toEqual({ year: 1897, month: 6, day: 15 });
  });

  it('sets the month to 1 when it is emptied and left', () => {
    render(<BirthInputForm />);
    const month = screen.getByLabelText('月') as HTMLInputElement;
    fireEvent.focus(month);
    fireEvent.change(month, { target: { value: '' } });
    expect(chart().input.date.month).toBe(6);
    fireEvent.blur(month);
    expect(chart().input.date).toEqual({ year: 1990, month: 1, day: 15 });
    expect(month.value).toBe('1');
  });

  it.each(['年（1897–2068）', '月', '日', '時', '分'])('changes nothing when %s is focused and left untouched', (label) => {
    render(<BirthInputForm />);
    const before = chart().input;
    const field = screen.getByLabelText(label);
    fireEvent.focus(field);
    fireEvent.blur(field);
    expect(chart().input).toBe(before);
  });
});
