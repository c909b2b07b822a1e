// The selected day's reading under the calendar.
import type { CalendarDay, Pillar } from '../../engine';
import { pillarLabel } from '../../engine';
import { chip, emeraldChip, roseChip } from './cells';

interface DayDetailProps {
  day: CalendarDay;
  dayPillar: Pillar;
  /** First paragraph of each match's relation text, in match order; empty when there is none. */
  matchTexts: string[];
}

export function DayDetail({ day, dayPillar, matchTexts }: DayDetailProps) {
  return (
    <section
      aria-label={`${day.dateString} の詳細`}
      className="flex flex-col gap-3 rounded-xl border border-stone-200 bg-stone-50 p-4 dark:border-slate-800 dark:bg-slate-950/60"
    >
      <div className="flex flex-wrap items-center gap-2">
        <span className="font-serif font-bold text-slate-900 dark:text-slate-50">{day.dateString}</span>
        <span className={`${chip} bg-stone-200 font-serif text-slate-800 dark:bg-slate-800 dark:text-slate-100`}>
          {day.kanjiKake}の日
        </span>
        <span className="text-sm text-slate-700 dark:text-slate-200">
          <span className={`${chip} bg-indigo-100 text-indigo-700 dark:bg-indigo-500/20 dark:text-indigo-300`}>{day.juudaiStar}</span>
          ・{day.juunidaiStar}
        </span>
        {day.isTenchusatsu && <span className={`${chip} ${roseChip}`}>日運天中殺</span>}
        {day.isMonthTenchusatsu && (
          <span className={`${chip} bg-amber-100 text-amber-800 dark:bg-amber-400/15 dark:text-amber-300`}>月運天中殺</span>
        )}
      </div>
      <p className="text-sm leading-relaxed text-slate-700 dark:text-slate-200">
        本人（日柱 {pillarLabel(dayPillar)}）に巡る星: 十大主星「{day.juudaiStar}」／十二大従星「{day.juunidaiStar}」
        {day.isTenchusatsu && ' ／ 気の流れが不安定になりやすい日。新規の決断より整理・準備に向きます。'}
      </p>
      {day.ihouhoMatches.length === 0 ? (
        <p className="text-sm text-slate-600 dark:text-slate-300">地支の衝突・摩擦：なし（平穏な一日）</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {day.ihouhoMatches.map((match, i) => (
            <li key={i} className="flex flex-col gap-1">
              <span className="flex flex-wrap items-center gap-1.5 text-sm text-slate-700 dark:text-slate-200">
                宿命の{match.against}と
                <span className={`${chip} ${match.type === 'gohou' ? emeraldChip : roseChip}`}>
                  {match.type === 'gohou' ? '✦' : '⚠'} {match.name}
                </span>
                {match.isHoushoukyu && (
                  <span className={`${chip} bg-purple-100 text-purple-700 dark:bg-purple-500/20 dark:text-purple-300`}>配偶者宮</span>
                )}
              </span>
              {matchTexts[i] && <p className="font-serif text-sm leading-relaxed text-slate-600 dark:text-slate-300">{matchTexts[i]}</p>}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
