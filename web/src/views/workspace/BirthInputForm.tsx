// The birth data of the chart on screen. Every change goes straight to the chart store, which
// recomputes at once; a linked register client keeps everything but the school fixed.
import { useCallback, useId, useMemo } from 'react';
import { schoolRegistry, type ChartInput } from '../../engine';
import { DEFAULT_SCHOOL_ID, useChartStore } from '../../storage/chartStore';
import { LinkedClientBanner } from './LinkedClientBanner';
import { BirthFields, type BirthFieldsLayout } from '../widgets/BirthFields';
import { Field } from '../widgets/Field';
import { field } from '../widgets/ui';

const CHART_FORM: BirthFieldsLayout = {
  name: { label: '氏名（任意）', placeholder: '例: 山田 花子', className: 'col-span-2 sm:col-span-6' },
  date: { yearPlaceholder: '1990', classNames: { year: 'col-span-2 sm:col-span-2', month: 'sm:col-span-2', day: 'sm:col-span-2' } },
  gender: { label: '性別（大運の順逆に使用）', className: 'col-span-2 sm:col-span-3', order: ['female', 'male'] },
  time: { legend: '出生時刻（節入り日の境界判定に使用）', className: 'col-span-2 sm:col-span-5' },
};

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
  // Stable, with the module-level update, so a keystroke redraws only the field it changed.
  const id = useCallback((name: string) => `${ids}-${name}`, [ids]);

  const shownSchool = schools.some((school) => school.id === schoolId) ? schoolId : DEFAULT_SCHOOL_ID;

  return (
    <div className="flex flex-col gap-4">
      {locked && <LinkedClientBanner />}
      <div className="grid grid-cols-2 gap-x-4 gap-y-3 sm:grid-cols-12">
        <BirthFields id={id} input={input} layout={CHART_FORM} disabled={locked} onChange={update} />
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
