// The birth data of the chart on screen. Every change goes straight to the chart store, which
// recomputes at once; a linked register client keeps everything but the school fixed.
import { useCallback, useId, useMemo } from 'react';
import { schoolRegistry, type ChartInput, type Gender } from '../../engine';
import { DEFAULT_SCHOOL_ID, useChartStore } from '../../storage/chartStore';
import { LinkedClientBanner } from './LinkedClientBanner';
import { BirthTimeFieldset } from '../widgets/BirthTimeFieldset';
import { NumericField } from '../widgets/NumericField';
import { field, fieldLabel } from '../widgets/ui';

// Read the store at the moment of the change: a field's blur can follow another field's update.
function update(change: (current: ChartInput) => ChartInput) {
  const state = useChartStore.getState();
  if (state.activeCustomerId !== null) return;
  state.setInput(change(state.input));
}

export function BirthInputForm() {
  const input = useChartStore((s) => s.input);
  const schoolId = useChartStore((s) => s.schoolId);
  const setSchool = useChartStore((s) => s.setSchool);
  const locked = useChartStore((s) => s.activeCustomerId !== null);
  const schools = useMemo(() => schoolRegistry(), []);
  const ids = useId();
  const id = useCallback((name: string) => `${ids}-${name}`, [ids]);
  // Stable handlers, so a keystroke redraws only the field it changed.
  const setDate = useMemo(() => {
    const set = (part: 'year' | 'month' | 'day') => (value: number) =>
      update((current) => ({ ...current, date: { ...current.date, [part]: value } }));
    return { year: set('year'), month: set('month'), day: set('day') };
  }, []);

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
          onValue={setDate.year}
        />
        <NumericField
          id={id('month')}
          className="sm:col-span-2"
          label="月"
          value={input.date.month}
          min={1}
          max={12}
          disabled={locked}
          onValue={setDate.month}
        />
        <NumericField
          id={id('day')}
          className="sm:col-span-2"
          label="日"
          value={input.date.day}
          min={1}
          max={31}
          disabled={locked}
          onValue={setDate.day}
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
        <BirthTimeFieldset
          id={id}
          legend="出生時刻（節入り日の境界判定に使用）"
          className="col-span-2 sm:col-span-5"
          time={time}
          disabled={locked}
          onChange={update}
        />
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
