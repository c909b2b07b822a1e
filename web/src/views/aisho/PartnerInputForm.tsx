// The partner's birth data. Every change replaces the whole input at once; the screen recomputes.
import { useId } from 'react';
import type { ChartInput } from '../../engine';
import { BirthTimeFieldset } from '../widgets/BirthTimeFieldset';
import { BirthDateFields, GenderField, NameField } from '../widgets/BirthFields';

const GENDER_ORDER = ['male', 'female'] as const;

interface PartnerInputFormProps {
  input: ChartInput;
  /** Receives a change of the latest input: a field's blur may follow another field's update. */
  onChange(change: (current: ChartInput) => ChartInput): void;
}

export function PartnerInputForm({ input, onChange }: PartnerInputFormProps) {
  const ids = useId();
  const id = (name: string) => `${ids}-${name}`;
  const time = input.time ?? null;

  return (
    <div className="grid grid-cols-2 gap-x-4 gap-y-3 md:grid-cols-3 xl:grid-cols-6">
      <NameField
        id={id('name')}
        label="お名前（任意）"
        placeholder="例: 佐藤 健一"
        className="col-span-2"
        name={input.name}
        onChange={onChange}
      />
      <BirthDateFields id={id} date={input.date} onChange={onChange} />
      <GenderField id={id('gender')} label="性別" order={GENDER_ORDER} gender={input.gender} onChange={onChange} />
      <BirthTimeFieldset id={id} legend="出生時刻" className="col-span-2" time={time} onChange={onChange} />
    </div>
  );
}
