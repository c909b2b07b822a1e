// The reader's common sections for compatibility, as small titled cards under the screen.
import { useMemo } from 'react';
import { enabledSections, usePreferencesStore } from '../../storage/preferencesStore';
import { paragraphsOf } from '../widgets/EditableTextBlock';
import { card } from '../widgets/ui';

export function AishoCommonSections() {
  const customSections = usePreferencesStore((s) => s.customSections);
  const sections = useMemo(() => enabledSections(customSections, 'aisho'), [customSections]);
  if (sections.length === 0) return null;
  return (
    <div className="flex flex-col gap-3">
      {sections.map((section) => (
        <section key={section.id} className={`${card} p-4`} aria-label={section.title}>
          <h3 className="mb-2 text-sm font-semibold text-amber-700 dark:text-amber-300">{section.title}</h3>
          <div className="space-y-2 font-serif text-[14px] leading-[1.9] text-slate-800 dark:text-slate-200">
            {paragraphsOf(section.content).map((p, i) => (
              <p key={i}>{p}</p>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
