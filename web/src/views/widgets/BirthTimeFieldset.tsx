// The birth time as hour and minute, or 不明: the same control in the chart's and the partner's
// birth forms. Changes are handed over as a change of the latest input.
import { Fragment, memo } from 'react';
import type { ChartInput, TimeOfDay } from '../../engine';
import { NOON } from '../../storage/noonBirth';
import { NumericField } from './NumericField';
import { fieldLabel } from './ui';

const TIME_PARTS = [
  { part: 'hour', label: '時', max: 23 },
  { part: 'minute', label: '分', max: 59 },
] as const satisfies readonly { part: keyof TimeOfDay; label: string; max: number }[];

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
  const setTime = (part: keyof TimeOfDay) => (value: number) =>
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
            {TIME_PARTS.map(({ part, label, max }) => (
              <Fragment key={part}>
                {part === 'minute' && (
                  <span aria-hidden="true" className="text-slate-500">
                    :
                  </span>
                )}
                <NumericField
                  id={id(part)}
                  label={label}
                  hideLabel
                  className="w-16"
                  value={time[part]}
                  min={0}
                  max={max}
                  disabled={disabled}
                  onValue={setTime(part)}
                />
              </Fragment>
            ))}
          </div>
        )}
      </div>
    </fieldset>
  );
});
