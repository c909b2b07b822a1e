// The fields of a birth shared by the chart's and the partner's forms: the name, the date and the
// gender. Each hands a change of the latest input over, as the birth-time control does.
import type { ChartInput, CivilDate, Gender } from '../../engine';
import { FIRST_YEAR, LAST_YEAR, YEAR_RANGE } from '../../engine/copies';
import { Field, TextInput } from './Field';
import { NumericField } from './NumericField';
import { field } from './ui';

type Change = (change: (current: ChartInput) => ChartInput) => void;

interface NameFieldProps {
  id: string;
  label: string;
  placeholder: string;
  className?: string;
  name: string;
  disabled?: boolean;
  onChange: Change;
}

export function NameField({ id, label, placeholder, className, name, disabled, onChange }: NameFieldProps) {
  return (
    <Field id={id} label={label} className={className}>
      <TextInput
        id={id}
        placeholder={placeholder}
        value={name}
        disabled={disabled}
        onChange={(event) => {
          const typed = event.target.value;
          onChange((current) => ({ ...current, name: typed }));
        }}
      />
    </Field>
  );
}

const DATE_PARTS = [
  { part: 'year', label: `年（${YEAR_RANGE}）`, min: FIRST_YEAR, max: LAST_YEAR },
  { part: 'month', label: '月', min: 1, max: 12 },
  { part: 'day', label: '日', min: 1, max: 31 },
] as const satisfies readonly { part: keyof CivilDate; label: string; min: number; max: number }[];

interface BirthDateFieldsProps {
  /** Makes the ids of the form's fields. */
  id(name: string): string;
  date: CivilDate;
  disabled?: boolean;
  yearPlaceholder?: string;
  classNames?: Partial<Record<keyof CivilDate, string>>;
  onChange: Change;
}

export function BirthDateFields({ id, date, disabled, yearPlaceholder, classNames, onChange }: BirthDateFieldsProps) {
  return DATE_PARTS.map(({ part, label, min, max }) => (
    <NumericField
      key={part}
      id={id(part)}
      label={label}
      placeholder={part === 'year' ? yearPlaceholder : undefined}
      className={classNames?.[part]}
      value={date[part]}
      min={min}
      max={max}
      disabled={disabled}
      onValue={(value) => onChange((current) => ({ ...current, date: { ...current.date, [part]: value } }))}
    />
  ));
}

const GENDER_LABELS: Record<Gender, string> = { female: '女性', male: '男性' };
const isGender = (value: string): value is Gender => Object.hasOwn(GENDER_LABELS, value);

interface GenderFieldProps {
  id: string;
  label: string;
  className?: string;
  /** The options in the order the form offers them. */
  order: readonly [Gender, Gender];
  gender: Gender;
  disabled?: boolean;
  onChange: Change;
}

export function GenderField({ id, label, className, order, gender, disabled, onChange }: GenderFieldProps) {
  return (
    <Field id={id} label={label} className={className}>
      <select
        id={id}
        className={field}
        value={gender}
        disabled={disabled}
        onChange={(event) => {
          const chosen = event.target.value;
          if (isGender(chosen)) onChange((current) => ({ ...current, gender: chosen }));
        }}
      >
        {order.map((option) => (
          <option key={option} value={option}>
            {GENDER_LABELS[option]}
          </option>
        ))}
      </select>
    </Field>
  );
}
