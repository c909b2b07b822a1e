// The sections added under the generated texts: the common ones, then the client's own.
import type { ExtraSection } from './readingModel';

const RULES = ['border-indigo-400', 'border-amber-400', 'border-emerald-400', 'border-rose-400', 'border-sky-400', 'border-violet-400'];

export function ExtraSections({ sections, target }: { sections: readonly ExtraSection[]; target: 'kantei' | 'sogo' }) {
  if (sections.length === 0) return null;
  return (
    <div className="mt-7 flex flex-col gap-6">
      {sections.map((section, i) => (
        <article key={`${section.ownedByClient ? 'c' : 's'}-${section.key}`} data-extra-section="">
          <h3
            className={`font-serif text-base font-semibold text-slate-800 dark:text-slate-100 ${
              target === 'kantei' ? `border-l-4 pl-3 ${RULES[i % RULES.length]}` : ''
            }`}
          >
            {target === 'sogo' && (
              <span aria-hidden="true" className="mr-1.5 text-amber-500">
                ✦
              </span>
            )}
            {section.title}
          </h3>
          <div className="mt-3 space-y-2 font-serif text-[14px] leading-[1.9] text-slate-800 dark:text-slate-200">
            {section.paragraphs.map((p, j) => (
              <p key={j}>{p}</p>
            ))}
          </div>
        </article>
      ))}
    </div>
  );
}
