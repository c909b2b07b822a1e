// The day-stem filter of both register views: no filter, or one of the ten stems.
import { memo } from 'react';
import { STEMS } from '../../engine';
import { useTermLabel } from '../../storage/terminology';

interface StemFilterProps {
  id: string;
  value: string;
  onChange(stem: string): void;
  className?: string;
}

// Left alone while the views around it redraw on every search keystroke.
export const StemFilter = memo(function StemFilter({ id, value, onChange, className }: StemFilterProps) {
  const label = useTermLabel()('nikkan');
  return (
    <select id={id} className={className} value={value} onChange={(event) => onChange(event.target.value)}>
      <option value="">{`${label}: すべて`}</option>
      {STEMS.map((stem) => (
        <option key={stem} value={stem}>{`${label}: ${stem}`}</option>
      ))}
    </select>
  );
});
