// "Today" for the views that depend on it. The clock is read once per render of the view that
// owns the date and handed down, so every card of one pass agrees; tests put in a fixed clock.
import { createContext, useContext, useEffect, useMemo, useState } from 'react';
import type { CivilDate } from '../../engine';

export interface Clock {
  now(): Date;
}

export const systemClock: Clock = { now: () => new Date() };
export const ClockContext = createContext<Clock>(systemClock);

/** The local wall-clock date (the reader's clock runs on Japan time). */
export const civilDateOf = (instant: Date): CivilDate => ({
  year: instant.getFullYear(),
  month: instant.getMonth() + 1,
  day: instant.getDate(),
});

export const sameDate = (a: CivilDate, b: CivilDate) => a.year === b.year && a.month === b.month && a.day === b.day;

/**
 * Today's date, read once for this render. The caller re-renders just after local midnight (and
 * when the window regains focus, in case timers slept), so a page left open shows the new day.
 */
export function useToday(): CivilDate {
  const clock = useContext(ClockContext);
  const [tick, setTick] = useState(0);
  const now = clock.now();
  const { year, month, day } = civilDateOf(now);
  const untilMidnight = new Date(year, month - 1, day + 1).getTime() - now.getTime();

  useEffect(() => {
    const timer = setTimeout(() => setTick((t) => t + 1), Math.max(untilMidnight, 0) + 500);
    const wake = () => setTick((t) => t + 1);
    window.addEventListener('focus', wake);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('focus', wake);
    };
    // A new day (or an early wake-up) arms the next timer.
  }, [year, month, day, tick]);

  // One object per day, so memoised rows keyed on it stay put within the day.
  return useMemo(() => ({ year, month, day }), [year, month, day]);
}
