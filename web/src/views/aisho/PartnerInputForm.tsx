// The partner's birth data. Every change replaces the whole input at once; the screen recomputes.
import { useId } from 'react';
import type { ChartInput, Gender } from '../../engine';
import { NumericField } from '../widgets/NumericField';
import { field, fieldLabel } from '../widgets/ui';

const NOON = { hour: 12, minute: 0 };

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
      <fieldset className="col-span-2 flex flex-col gap-1">
        <legend className={fieldLabel}>出生時刻</legend>
        <div className="mt-1 flex items-center gap-2">
          <input
            id={id('unknown-time')}
            type="checkbox"
            className="size-4 accent-amber-500"
            checked={time === null}
            onChange={(event) => {
              const unknown = event.target.checked;
              onChange((current) => ({ ...current, time: unknown ? null : NOON }));
            }}
          />
          <label htmlFor={id('unknown-time')} className="text-sm text-slate-700 dark:text-slate-200">
            不明
          </label>
          {time !== null && (
            <div className="flex items-center gap-1">
              <NumericField
                id={id('hour')}
                label="時"
                hideLabel
                className="w-16"
                value={time.hour}
                min={0}
                max={23}
                onValue={(hour) => onChange((current) => ({ ...current, time: { hour, minute: current.time?.minute ?? 0 } }))}
              />
              <span aria-hidden="true" className="text-slate-500">
                :
              </span>
              <NumericField
                id={id('minute')}
                label="分"
                hideLabel
                className="w-16"
                value={time.minute}
                min={0}
                max={59}
                onValue={(minute) => onChange((current) => ({ ...current, time: { hour: current.time?.hour ?? 12, minute } }))}
              />
            </div>
          )}
        </div>
      </fieldset>
    </div>
  );
}
