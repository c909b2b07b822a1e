// A number field that lets the reader type freely (full-width digits included) and only
// commits a value that makes sense: at once while typing when it is in range, clamped on leaving.
import { memo, useState, type FocusEvent } from 'react';
import { Field, TextInput } from './Field';

const FULL_WIDTH_ZERO = 0xff10;

/** Full-width digits become ASCII digits; every other character is dropped. */
export function digitsOnly(text: string): string {
  return text.replace(/[０-９]/gu, (digit) => String(digit.charCodeAt(0) - FULL_WIDTH_ZERO)).replace(/[^0-9]/gu, '');
}

interface NumericFieldProps {
  value: number;
  min: number;
  max: number;
  onValue(value: number): void;
  id: string;
  label: string;
  placeholder?: string;
  disabled?: boolean;
  /** The label stays for assistive technology but is not drawn (the time's 時 and 分). */
  hideLabel?: boolean;
  className?: string;
}

// Memoised: a form redrawn for one field's change leaves its other fields alone when their
// callbacks are stable.
export const NumericField = memo(function NumericField({
  value,
  min,
  max,
  onValue,
  id,
  label,
  placeholder,
  disabled = false,
  hideLabel = false,
  className,
}: NumericFieldProps) {
  // What the reader typed since the field got focus; null while they have not typed.
  const [typed, setTyped] = useState<string | null>(null);

  const onFocus = (event: FocusEvent<HTMLInputElement>) => {
    setTyped(null);
    event.currentTarget.select();
  };

  const onChange = (text: string) => {
    setTyped(text);
    const digits = digitsOnly(text);
    if (digits === '') return;
    const number = Number(digits);
    if (number >= min && number <= max) onValue(number);
  };

  const onBlur = () => {
    if (typed === null) return;
    const digits = digitsOnly(typed);
    const next = digits === '' ? min : Math.min(max, Math.max(min, Number(digits)));
    setTyped(null);
    if (next !== value) onValue(next);
  };

  const shown = typed ?? (Number.isFinite(value) ? String(value) : '');

  return (
    <Field id={id} label={label} hideLabel={hideLabel} className={className}>
      {/* The box is fixed in size and contained, so a typed character lays out the box alone
          rather than the whole page; a flex item cannot be such a boundary, hence the plain block. */}
      <div>
        <TextInput
          id={id}
          inputMode="numeric"
          spellCheck={false}
          className="block h-9.5 font-serif tabular-nums [contain:strict]"
          value={shown}
          placeholder={placeholder}
          disabled={disabled}
          onFocus={onFocus}
          onChange={(event) => onChange(event.target.value)}
          onBlur={onBlur}
        />
      </div>
    </Field>
  );
});
