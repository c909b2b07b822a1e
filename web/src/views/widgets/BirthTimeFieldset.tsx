// The birth time as hour and minute, or 不明: the same control in the chart's and the partner's
// birth forms. Changes are handed over as a change of the latest input.
import { memo } from 'react';
import type { ChartInput, TimeOfDay } from '../../engine';
import { NumericField } from './NumericField';
import { fieldLabel } from './ui';

const NOON: TimeOfDay = { hour: 12, minute: 0 };

interface BirthTimeFieldsetProps {
  /** Makes the ids of the form's fields. */
  id(name: string): string;
  legend: string;
  className: string;
  time: TimeOfDay | null;
  disabled?: boolean;
  onChange(change: (current: ChartInput) => ChartInput): void;
}

export const BirthTimeFieldset = memo(function BirthTimeFieldset({ id, legend, className, time, disabled, onChange }: BirthTimeFieldsetProps) {
  const setTime = (part: 'hour' | 'minute') => (value: number) =>
    onChange((current) => ({ ...current, time: { ...(current.time ?? NOON), [part]: value } }));
  return (
    <fieldset className={`flex flex-col gap-1 ${className}`}>
      <legend className={fieldLabel}>{legend}</legend>
      <div className="mt-1 flex items-center gap-2">
        <input
          id={id('unknown-time')}
          type="checkbox"
          className="size-4 accent-amber-500"
          checked={time === null}
          disabled={disabled}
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
              disabled={disabled}
              onValue={setTime('hour')}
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
              disabled={disabled}
              onValue={setTime('minute')}
            />
          </div>
        )}
      </div>
    </fieldset>
  );
});
