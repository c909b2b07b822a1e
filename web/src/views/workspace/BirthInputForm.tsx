// The birth data of the chart on screen. Every change goes straight to the chart store, which
// recomputes at once; a linked register client keeps everything but the school fixed.
import { useId, useMemo } from 'react';
import { schoolRegistry, type ChartInput } from '../../engine';
import { DEFAULT_SCHOOL_ID, useChartStore } from '../../storage/chartStore';
import { LinkedClientBanner } from './LinkedClientBanner';
import { BirthTimeFieldset } from '../widgets/BirthTimeFieldset';
import { BirthDateFields, GenderField, NameField } from '../widgets/BirthFields';
import { Field } from '../widgets/Field';
import { field } from '../widgets/ui';

const GENDER_ORDER = ['female', 'male'] as const;
const DATE_CLASSES = { year: 'col-span-2 sm:col-span-2', month: 'sm:col-span-2', day: 'sm:col-span-2' };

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

  const time = input.time ?? null;
  const shownSchool = schools.some((school) => school.id === schoolId) ? schoolId : DEFAULT_SCHOOL_ID;

  return (
    <div className="flex flex-col gap-4">
      {locked && <LinkedClientBanner />}
      <div className="grid grid-cols-2 gap-x-4 gap-y-3 sm:grid-cols-12">
        <NameField
          id={id('name')}
          label="氏名（任意）"
          placeholder="例: 山田 花子"
          className="col-span-2 sm:col-span-6"
          name={input.name}
          disabled={locked}
          onChange={update}
        />
        <BirthDateFields
          id={id}
          date={input.date}
          disabled={locked}
          yearPlaceholder="1990"
          classNames={DATE_CLASSES}
          onChange={update}
        />
        <GenderField
          id={id('gender')}
          label="性別（大運の順逆に使用）"
          className="col-span-2 sm:col-span-3"
          order={GENDER_ORDER}
          gender={input.gender}
          disabled={locked}
          onChange={update}
        />
        <BirthTimeFieldset
          id={id}
          legend="出生時刻（節入り日の境界判定に使用）"
          className="col-span-2 sm:col-span-5"
          time={time}
          disabled={locked}
          onChange={update}
        />
        <Field id={id('school')} label="流派" className="col-span-2 sm:col-span-4">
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
        </Field>
      </div>
    </div>
  );
}
