// The birth data of the chart on screen. Every change goes straight to the chart store, which
// recomputes at once; a linked register client keeps everything but the school fixed.
import { useId, useMemo } from 'react';
import { schoolRegistry, type ChartInput, type Gender } from '../../engine';
import { DEFAULT_SCHOOL_ID, useChartStore } from '../../storage/chartStore';
import { LinkedClientBanner } from './LinkedClientBanner';
import { NumericField } from '../widgets/NumericField';
import { field, fieldLabel } from '../widgets/ui';

const NOON = { hour: 12, minute: 0 };

export function BirthInputForm() {
  const input = useChartStore((s) => s.input);
  const schoolId = useChartStore((s) => s.schoolId);
  const setSchool = useChartStore((s) => s.setSchool);
  const locked = useChartStore((s) => s.activeCustomerId !== null);
  const schools = useMemo(() => schoolRegistry(), []);
  const ids = useId();
  const id = (name: string) => `${ids}-${name}`;

  // Read the store at the moment of the change: a field's blur can follow another field's update.
  const update = (change: (current: ChartInput) => ChartInput) => {
    const state = useChartStore.getState();
    if (state.activeCustomerId !== null) return;
    state.setInput(change(state.input));
  };
  const setDate = (part: 'year' | 'month' | 'day') => (value: number) =>
    update((current) => ({ ...current, date: { ...current.date, [part]: value } }));
  const setTime = (part: 'hour' | 'minute') => (value: number) =>
    update((current) => ({ ...current, time: { ...(current.time ?? NOON), [part]: value } }));

  const time = input.time ?? null;
  const shownSchool = schools.some((school) => school.id === schoolId) ? schoolId : DEFAULT_SCHOOL_ID;

  return (
    <div className="flex flex-col gap-4">
      {locked && <LinkedClientBanner />}
      <div className="grid grid-cols-2 gap-x-4 gap-y-3 sm:grid-cols-12">
        <div className="col-span-2 flex flex-col gap-1 sm:col-span-6">
          <label htmlFor={id('name')} className={fieldLabel}>
            氏名（任意）
          </label>
          <input
            id={id('name')}
            type="text"
            autoComplete="off"
            className={field}
            placeholder="例: 山田 花子"
            value={input.name}
            disabled={locked}
            onChange={(event) => {
              const name = event.target.value;
              update((current) => ({ ...current, name }));
            }}
          />
        </div>
        <NumericField
          id={id('year')}
          label="年（1897–2068）"
          placeholder="1990"
          className="col-span-2 sm:col-span-2"
          value={input.date.year}
          min={1897}
          max={2068}
          disabled={locked}
          onValue={setDate('year')}
        />
        <NumericField
          id={id('month')}
          className="sm:col-span-2"
          label="月"
          value={input.date.month}
          min={1}
          max={12}
          disabled={locked}
          onValue={setDate('month')}
        />
        <NumericField
          id={id('day')}
          className="sm:col-span-2"
          label="日"
          value={input.date.day}
          min={1}
          max={31}
          disabled={locked}
          onValue={setDate('day')}
        />
        <div className="col-span-2 flex flex-col gap-1 sm:col-span-3">
          <label htmlFor={id('gender')} className={fieldLabel}>
            性別（大運の順逆に使用）
          </label>
          <select
            id={id('gender')}
            className={field}
            value={input.gender}
            disabled={locked}
            onChange={(event) => {
              const gender = event.target.value as Gender;
              update((current) => ({ ...current, gender }));
            }}
          >
            <option value="female">女性</option>
            <option value="male">男性</option>
          </select>
        </div>
        <fieldset className="col-span-2 flex flex-col gap-1 sm:col-span-5">
          <legend className={fieldLabel}>出生時刻（節入り日の境界判定に使用）</legend>
          <div className="mt-1 flex items-center gap-2">
            <input
              id={id('unknown-time')}
              type="checkbox"
              className="size-4 accent-amber-500"
              checked={time === null}
              disabled={locked}
              onChange={(event) => {
                const unknown = event.target.checked;
                update((current) => ({ ...current, time: unknown ? null : NOON }));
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
                  disabled={locked}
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
                  disabled={locked}
                  onValue={setTime('minute')}
                />
              </div>
            )}
          </div>
        </fieldset>
        <div className="col-span-2 flex flex-col gap-1 sm:col-span-4">
          <label htmlFor={id('school')} className={fieldLabel}>
            流派
          </label>
          <select
            id={id('school')}
            className={field}
            value={shownSchool}
            onChange={(event) => setSchool(event.target.value)}
          >
            {schools.map((school) => (
              <option key={school.id} value={school.id}>
                {school.label}
              </option>
            ))}
          </select>
        </div>
      </div>
    </div>
  );
}
