// The reading texts of the printed compatibility report. The report takes the catalogue texts as
// they ship (no dictionary), with the reader's rewrites of this comparison on top.
import { aishoTypeText, ihouhoModeText, nikkanModeText, resolveText, type CompatibilityResult } from '../../engine';
import { groupMatches, ihouhoKey, nikkanKey, uchubanKey, type AishoCustomTexts, type RelationMode } from './layouts';

/** Above this many characters of reading text the common sections start on a new sheet. */
export const LONG_REPORT_CHARACTERS = 3600;

export interface ReportGroup {
  name: string;
  combinations: string[];
  text: string;
}

export interface ReportTexts {
  uchuban: string;
  nikkan: string;
  groups: ReportGroup[];
  isLong: boolean;
}

const own = (texts: AishoCustomTexts, key: string) => (Object.hasOwn(texts, key) ? texts[key] : undefined);

export function reportTexts(total: CompatibilityResult, mode: RelationMode, customTexts: AishoCustomTexts): ReportTexts {
  const uchuban = own(customTexts, uchubanKey(mode)) ?? aishoTypeText(total.uchuban.relationshipType, mode);
  const nikkan =
    own(customTexts, nikkanKey(mode)) ??
    nikkanModeText(total.nikkanRelation.type, mode, total.nikkanRelation.description).join('\n');
  const groups = groupMatches(total.ihouhoMatches).map(({ name, combinations }) => ({
    name,
    combinations,
    text: own(customTexts, ihouhoKey(mode, name)) ?? ihouhoModeText(name, mode, resolveText(`ihouho:${name}`, {})).join('\n'),
  }));
  const characters = [uchuban, nikkan, ...groups.map((group) => group.text)].reduce((sum, text) => sum + [...text].length, 0);
  return { uchuban, nikkan, groups, isLong: characters > LONG_REPORT_CHARACTERS };
}
