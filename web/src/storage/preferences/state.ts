// The preferences store's state: the stored fields and the actions of its three slices.
import type { StateCreator } from 'zustand';
import type { DisplayActions } from './displaySlice';
import type { Preferences } from './model';
import type { OutputActions } from './outputSlice';
import type { WordingActions } from './wordingSlice';

export type PreferencesActions = DisplayActions & OutputActions & WordingActions;
export type PreferencesState = Preferences & PreferencesActions;

/** One slice of the store: its actions, written against the whole state. */
export type PreferencesSlice<Actions> = StateCreator<PreferencesState, [['zustand/persist', unknown]], [], Actions>;
