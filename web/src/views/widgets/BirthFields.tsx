// The fields of a birth, shared by the chart's and the partner's forms: name, date, gender and
// time. A form gives its wording and grid classes once; every field hands over a change of the
// latest input, since a field's blur may follow another field's update.
import { useMemo } from 'react';
import type { ChartInput, CivilDate, Gender } from '../../engine';
import { FIRST_YEAR, LAST_YEAR, YEAR_RANGE } from '../../engine/copies';
import { BirthTimeFieldset } from './BirthTimeFieldset';
import { Field, TextInput } from './Field';
import { NumericField } from './NumericField';
import { field } from './ui';

type Change = (change: (current: ChartInput) => ChartInput) => void;

/** A form's wording and grid classes for each field. */
export interface BirthFieldsLayout {
  name: { label: string; placeholder: string; className: string };
  date: { yearPlaceholder?: string; classNames?: Partial<Record<keyof CivilDate, string>> };
  /** The gender options in the order the form offers them. */
  gender: { label: string; className?: string; order: readonly [Gender, Gender] };
  time: { legend: string; className: string };
}

interface BirthFieldsProps {
  /** Makes the ids of the form's fields. */
  id(name: string): string;
  input: ChartInput;
  layout: BirthFieldsLayout;
  disabled?: boolean;
  onChange: Change;
}

const DATE_PARTS = [
  { part: 'year', label: `年（${YEAR_RANGE}）`, min: FIRST_YEAR, max: LAST_YEAR },
  { part: 'month', label: '月', min: 1, max: 12 },
  { part: 'day', label: '日', min: 1, max: 31 },
] as const satisfies readonly { part: keyof CivilDate; label: string; min: number; max: number }[];

const GENDER_LABELS: Record<Gender, string> = { female: '女性', male: '男性' };
const isGender = (value: string): value is Gender => Object.hasOwn(GENDER_LABELS, value);

export function BirthFields({ id, input, layout, disabled, onChange }: BirthFieldsProps) {
  const { name, date, gender, time } = layout;
  // Stable per form, so the memoised fields a keystroke did not touch are not redrawn.
  const setDate = useMemo(() => {
    const set = (part: keyof CivilDate) => (value: number) =>
      onChange((current) => ({ ...current, date: { ...current.date, [part]: value } }));
    return { year: set('year'), month: set('month'), day: set('day') };
  }, [onChange]);
  return (
    <>
      <Field id={id('name')} label={name.label} className={name.className}>
        <TextInput
          id={id('name')}
          placeholder={name.placeholder}
          value={input.name}
          disabled={disabled}
          onChange={(event) => {
            const typed = event.target.value;
            onChange((current) => ({ ...current, name: typed }));
          }}
        />
      </Field>
      {DATE_PARTS.map(({ part, label, min, max }) => (
        <NumericField
          key={part}
          id={id(part)}
          label={label}
          placeholder={part === 'year' ? date.yearPlaceholder : undefined}
          className={date.classNames?.[part]}
          value={input.date[part]}
          min={min}
          max={max}
          disabled={disabled}
          onValue={setDate[part]}
        />
      ))}
      <Field id={id('gender')} label={gender.label} className={gender.className}>
        <select
          id={id('gender')}
          className={field}
          value={input.gender}
          disabled={disabled}
          onChange={(event) => {
            const chosen = event.target.value;
            if (isGender(chosen)) onChange((current) => ({ ...current, gender: chosen }));
          }}
        >
          {gender.order.map((option) => (
            <option key={option} value={option}>
              {GENDER_LABELS[option]}
            </option>
          ))}
        </select>
      </Field>
      <BirthTimeFieldset
        id={id}
        legend={time.legend}
        className={time.className}
        time={input.time ?? null}
        disabled={disabled}
        onChange={onChange}
      />
    </>
  );
}
