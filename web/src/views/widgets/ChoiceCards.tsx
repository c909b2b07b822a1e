// A radio group drawn as cards (marker, bold label, description, optional sample) with a note
// under it; the settings that pick one of a few ways of working use it.
import { useId } from 'react';
import { choiceCard, choiceMarker, muted } from './ui';

export interface Choice<T extends string> {
  id: T;
  label: string;
  description: string;
  sample?: string;
}

interface ChoiceCardsProps<T extends string> {
  label: string;
  choices: readonly Choice<T>[];
  value: T;
  onChoose(id: T): void;
  note: string;
}

export function ChoiceCards<T extends string>({ label, choices, value, onChoose, note }: ChoiceCardsProps<T>) {
  const name = useId();
  return (
    <div className="mt-3 flex flex-col gap-3">
      <div role="radiogroup" aria-label={label} className="grid gap-3 md:grid-cols-3">
        {choices.map((choice) => {
          const chosen = choice.id === value;
          return (
            <label key={choice.id} className={choiceCard(chosen)}>
              <input
                type="radio"
                name={name}
                value={choice.id}
                className="sr-only"
                checked={chosen}
                onChange={() => onChoose(choice.id)}
              />
              <span className="flex items-center gap-2">
                <span aria-hidden="true" className={choiceMarker(chosen)} />
                <span className="text-sm font-bold text-slate-800 dark:text-slate-100">{choice.label}</span>
              </span>
              <span className={`text-xs leading-relaxed ${muted}`}>{choice.description}</span>
              {choice.sample && (
                <span className="mt-1 font-serif text-xs leading-relaxed text-slate-700 dark:text-slate-300">
                  {choice.sample}
                </span>
              )}
            </label>
          );
        })}
      </div>
      <p className={`text-xs leading-relaxed ${muted}`}>{note}</p>
    </div>
  );
}
