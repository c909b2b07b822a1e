// Writes a chart's years into the hundred-year table's row frames. A new birth year changes every
// drawn row, and React's pass over all their elements was a large part of the table's share of a
// keystroke: React keeps the frames, and this fills them in, writing only what differs.
import { pillarLabel, type FortuneRow } from '../../engine';
import type { StarLabel } from '../../storage/terminology';
import { placesIn, textIn, writeMark, writeText } from '../widgets/placeWrites';
import { relationChip } from './cells';
import type { GoverningCycle } from './hyakunen';

/** One drawn year as the frame shows it. */
export interface YearLine {
  row: FortuneRow;
  cycle: GoverningCycle;
  age: string;
  isCurrent: boolean;
}

/** The places of one row frame; the names are the frame's data-place marks. */
export interface RowPlaces {
  cycleCell: HTMLElement;
  cycleGlyph: Text;
  cycleLine: HTMLElement;
  cycleStart: Text;
  cycleVoid: Text;
  year: Text;
  thisYear: Text;
  age: Text;
  kanshi: Text;
  shusei: Text;
  jusei: Text;
  voidBadge: Text;
  noRelation: Text;
  chips: HTMLElement;
}

function placesOf(row: HTMLElement): RowPlaces {
  const at = (name: string) => row.querySelector<HTMLElement>(`[data-place="${name}"]`)!;
  return {
    cycleCell: at('cycle'),
    cycleGlyph: textIn(at('cycle-glyph')),
    cycleLine: at('cycle-line'),
    cycleStart: textIn(at('cycle-line')),
    cycleVoid: textIn(at('cycle-void')),
    year: textIn(at('year')),
    thisYear: textIn(at('this-year')),
    age: textIn(at('age')),
    kanshi: textIn(at('kanshi')),
    shusei: textIn(at('shusei')),
    jusei: textIn(at('jusei')),
    voidBadge: textIn(at('void')),
    noRelation: textIn(at('no-relation')),
    chips: at('chips'),
  };
}

/** The year's chips. Chips beyond its relations stay, hidden and empty, for a later chart that has
 *  more: adding and removing them cost more than rewriting them. */
function paintChips(chips: HTMLElement, relations: FortuneRow['isohou']) {
  while (chips.children.length < relations.length) chips.append(document.createElement('span'));
  if (chips.hidden !== (relations.length === 0)) chips.hidden = relations.length === 0;
  for (let i = 0; i < chips.children.length; i++) {
    const chip = chips.children[i] as HTMLElement;
    const relation = relations[i];
    const className = relation ? relationChip(relation.kind) : 'hidden';
    if (chip.className !== className) chip.className = className;
    const title = relation ? (relation.detail ?? relation.kind) : '';
    if (chip.title !== title) chip.title = title;
    writeText(textIn(chip), relation ? relation.kind : '');
  }
}

function paintRow(row: HTMLElement, places: RowPlaces, line: YearLine, starLabel: StarLabel) {
  const { cycle, isCurrent } = line;
  const year = line.row;
  writeMark(row, 'data-boundary', cycle.isBoundary);
  writeMark(row, 'data-current-year', isCurrent);
  writeMark(row, 'data-void-year', year.isTenchusatsu && !isCurrent);
  writeMark(places.cycleCell, 'data-void-cycle', cycle.isVoid);
  writeText(places.cycleGlyph, cycle.isBoundary ? pillarLabel(cycle.pillar) : '');
  if (places.cycleLine.hidden !== !cycle.isBoundary) places.cycleLine.hidden = !cycle.isBoundary;
  writeText(places.cycleStart, !cycle.isBoundary ? '' : cycle.startAge === null ? '初旬前' : `${cycle.startAge}歳〜`);
  writeText(places.cycleVoid, cycle.isBoundary && cycle.isVoid ? '大運天中殺' : '');
  writeText(places.year, `${year.at.year}年`);
  writeText(places.thisYear, isCurrent ? '今年' : '');
  writeText(places.age, line.age);
  writeText(places.kanshi, pillarLabel(year.kanshi));
  writeText(places.shusei, starLabel(year.shusei));
  writeText(places.jusei, starLabel(year.jusei));
  writeText(places.voidBadge, year.isTenchusatsu ? '天中殺' : '');
  writeText(places.noRelation, year.isohou.length === 0 ? '—' : '');
  paintChips(places.chips, year.isohou);
}

/** Fills in each frame with its year; a frame's places are looked up once and kept while it lives. */
export function paintRows(
  frames: HTMLElement[],
  lines: YearLine[],
  starLabel: StarLabel,
  known: WeakMap<HTMLElement, RowPlaces>,
) {
  frames.forEach((frame, i) => paintRow(frame, placesIn(known, frame, placesOf), lines[i], starLabel));
}
