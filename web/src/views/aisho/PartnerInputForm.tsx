// The partner's birth data. Every change replaces the whole input at once; the screen recomputes.
import { useId } from 'react';
import type { ChartInput, Gender } from '../../engine';
import { BirthTimeFieldset } from '../widgets/BirthTimeFieldset';
import { NumericField } from '../widgets/NumericField';
import { field, fieldLabel } from '../widgets/ui';

interface PartnerInputFormProps {
  input: ChartInput;
  /** Receives a change of the latest input: a field's blur may follow another field's update. */
  onChange(change: (current: ChartInput) => ChartInput): void;
}

export function PartnerInputForm({ input, onChange }: PartnerInputFormProps) {
  const ids = useId();
  const id = (name: string) => `${ids}-${name}`;
  const setDate = (part: 'year' | 'month' | 'day') => (value: number) =>
    onChange((current) => ({ ...current, date: { ...current.date, [part]: value } }));
  const time = input.time ?? null;

  return (
    <div className="grid grid-cols-2 gap-x-4 gap-y-3 md:grid-cols-3 xl:grid-cols-6">
      <div className="col-span-2 flex flex-col gap-1">
        <label htmlFor={id('name')} className={fieldLabel}>
          お名前（任意）
        </label>
        <input
          id={id('name')}
          type="text"
          autoComplete="off"
          className={field}
          placeholder="例: 佐藤 健一"
          value={input.name}
          onChange={(event) => {
            const name = event.target.value;
            onChange((current) => ({ ...current, name }));
          }}
        />
      </div>
      <NumericField id={id('year')} label="年（1897–2068）" value={input.date.year} min={1897} max={2068} onValue={setDate('year')} />
      <NumericField id={id('month')} label="月" value={input.date.month} min={1} max={12} onValue={setDate('month')} />
      <NumericField id={id('day')} label="日" value={input.date.day} min={1} max={31} onValue={setDate('day')} />
      <div className="flex flex-col gap-1">
        <label htmlFor={id('gender')} className={fieldLabel}>
          性別
        </label>
        <select
          id={id('gender')}
          className={field}
          value={input.gender}
          onChange={(event) => {
            const gender = event.target.value as Gender;
            onChange((current) => ({ ...current, gender }));
          }}
        >
          <option value="male">男性</option>
          <option value="female">女性</option>
        </select>
      </div>
      <BirthTimeFieldset id={id} legend="出生時刻" className="col-span-2" time={time} onChange={onChange} />
    </div>
  );
}
