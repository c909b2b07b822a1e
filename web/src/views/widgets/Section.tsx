// A titled card of the workspace; its heading names the region for assistive technology.
import { useId, type ReactNode } from 'react';
import { card, sectionHeading } from './ui';

interface SectionProps {
  heading: ReactNode;
  /** Small text beside the heading. */
  aside?: ReactNode;
  children?: ReactNode;
  className?: string;
}

export function Section({ heading, aside, children, className = '' }: SectionProps) {
  const id = useId();
  return (
    <section aria-labelledby={id} className={`${card} ${className}`}>
      <div className="flex flex-wrap items-baseline justify-between gap-2">
        <h2 id={id} className={sectionHeading}>
          {heading}
        </h2>
        {aside}
      </div>
      {children}
    </section>
  );
}
