// The partner's birth data. Every change replaces the whole input at once; the screen recomputes.
import { useId } from 'react';
import type { ChartInput } from '../../engine';
import { BirthFields, type BirthFieldsLayout } from '../widgets/BirthFields';

const PARTNER_FORM: BirthFieldsLayout = {
  name: { label: 'お名前（任意）', placeholder: '例: 佐藤 健一', className: 'col-span-2' },
  date: {},
  gender: { label: '性別', order: ['male', 'female'] },
  time: { legend: '出生時刻', className: 'col-span-2' },
};

interface PartnerInputFormProps {
  input: ChartInput;
  /** Receives a change of the latest input: a field's blur may follow another field's update. */
  onChange(change: (current: ChartInput) => ChartInput): void;
}

export function PartnerInputForm({ input, onChange }: PartnerInputFormProps) {
  const ids = useId();
  const id = (name: string) => `${ids}-${name}`;

  return (
    <div className="grid grid-cols-2 gap-x-4 gap-y-3 md:grid-cols-3 xl:grid-cols-6">
      <BirthFields id={id} input={input} layout={PARTNER_FORM} onChange={onChange} />
    </div>
  );
}
