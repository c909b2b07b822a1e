// The reading texts' tone. The chart store recomputes at once, so screen and report follow.
import { useId, useMemo } from 'react';
import { tones } from '../engine';
import { useChartStore } from '../storage/chartStore';
import { choiceCard, choiceMarker, muted } from './ui';

const NOTE =
  '文体は鑑定書の画面表示とPDFの両方に即時反映されます。文体別の書き分けは 鑑定文の全項目と総合診断の全モジュールに対応済みです （バイオリズム・重要人物・重大転機は、年数や点数などの事実部分は共通のまま 助言の文だけが文体で変わります）。 個別に書き換えた鑑定文（ユーザー辞書・カルテ）は文体設定より常に優先されます。';

export function ToneSelector() {
  const tone = useChartStore((s) => s.tone);
  const setTone = useChartStore((s) => s.setTone);
  const options = useMemo(() => tones(), []);
  const name = useId();

  return (
    <div className="mt-3 flex flex-col gap-3">
      <div role="radiogroup" aria-label="鑑定文の文体" className="grid gap-3 md:grid-cols-3">
        {options.map((option) => {
          const chosen = option.id === tone;
          return (
            <label key={option.id} className={choiceCard(chosen)}>
              <input
                type="radio"
                name={name}
                value={option.id}
                className="sr-only"
                checked={chosen}
                onChange={() => setTone(option.id)}
              />
              <span className="flex items-center gap-2">
                <span aria-hidden="true" className={choiceMarker(chosen)} />
                <span className="text-sm font-bold text-slate-800 dark:text-slate-100">{option.label}</span>
              </span>
              <span className={`text-xs leading-relaxed ${muted}`}>{option.description}</span>
              <span className="mt-1 font-serif text-xs leading-relaxed text-slate-700 dark:text-slate-300">
                {option.sample}
              </span>
            </label>
          );
        })}
      </div>
      <p className={`text-xs leading-relaxed ${muted}`}>{NOTE}</p>
    </div>
  );
}
