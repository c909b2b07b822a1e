// A birth as the forms begin it: noon (the time a reader changes or marks 不明) and no name.
import type { ChartInput, CivilDate, Gender, TimeOfDay } from '../engine';

export const NOON: TimeOfDay = { hour: 12, minute: 0 };

export const noonBirth = (date: CivilDate, gender: Gender): ChartInput => ({ date, time: { ...NOON }, gender, name: '' });
