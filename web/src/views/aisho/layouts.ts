// The three layouts of the compatibility report. A layout also decides the relation mode of every
// reading text, so the screen and the printed report always speak with the same voice.
import type { CompatibilityResult } from '../../engine';
import { isAishoLayoutId, type AishoLayoutId } from '../../storage/preferences/values';

export type { AishoLayoutId };
export type RelationMode = AishoLayoutId;

export interface AishoLayout {
  id: AishoLayoutId;
  relationMode: RelationMode;
  label: string;
  icon: string;
  docTitle: string;
  subtitle: string;
  selfLabel: string;
  partnerLabel: string;
  sections: { uchuban: string; nikkan: string; ihouho: string };
  /** Lines separated by line feeds; empty for none. */
  closing: string;
  paper: string;
}

export const AISHO_LAYOUTS: readonly AishoLayout[] = [
  {
    id: 'normal',
    relationMode: 'normal',
    label: 'ノーマル',
    icon: '✦',
    docTitle: '算命学 相性診断鑑定書',
    subtitle: '陰占・宇宙盤・位相法による総合相性解析',
    selfLabel: '本人',
    partnerLabel: 'お相手',
    sections: {
      uchuban: '行動領域・宇宙盤解析',
      nikkan: '精神の波長（日干同士）',
      ihouho: '現実の結びつき（地支の位相法）',
    },
    closing: '',
    paper: '#fdfbf7',
  },
  {
    id: 'romance',
    relationMode: 'romance',
    label: '恋愛',
    icon: '♥',
    docTitle: 'ふたりの恋愛相性鑑定書',
    subtitle: 'めぐり合わせた縁のかたちを、宿命から読み解く',
    selfLabel: 'あなた',
    partnerLabel: 'お相手',
    sections: {
      uchuban: 'ふたりの世界の重なり（宇宙盤）',
      nikkan: '心の波長（日干同士の引き合い）',
      ihouho: '絆のかたち（地支が結ぶ縁）',
    },
    closing:
      '相性は「合う・合わない」の判定ではなく、ふたりの縁の活かし方の設計図です。\n' +
      'この鑑定書が、おふたりの関係を育てる小さな道しるべになりますように。',
    paper: '#fce7ee',
  },
  {
    id: 'friendship',
    relationMode: 'friendship',
    label: '友情',
    icon: '❖',
    docTitle: '友情相性鑑定書',
    subtitle: 'ふたりの気の合い方と、支え合いのかたち',
    selfLabel: 'あなた',
    partnerLabel: 'お相手',
    sections: {
      uchuban: 'ふたりの行動フィールド（宇宙盤）',
      nikkan: '気の合い方（心の波長）',
      ihouho: '関係の土台（地支が結ぶ縁）',
    },
    closing:
      '友情は宿命の違いを面白がれる関係です。重なりは共感に、違いは学びに——この鑑定書がふたりの付き合い方のヒントになりますように。',
    paper: '#fdeedd',
  },
];

/** The stored id when it names a layout, else the neutral one. */
export function effectiveLayoutId(id: string | null | undefined): AishoLayoutId {
  return isAishoLayoutId(id) ? id : 'normal';
}

export const aishoLayout = (id: string | null | undefined): AishoLayout =>
  AISHO_LAYOUTS.find((layout) => layout.id === effectiveLayoutId(id))!;

export const RELATIONSHIP_TYPE_LABELS: Record<string, string> = {
  focused: '集中型',
  balanced: '調和型',
  spread: '拡張型',
  none: '独立型',
};

/** The label of an overlap class; an unknown class shows as it is. */
export const relationshipTypeLabel = (type: string) => RELATIONSHIP_TYPE_LABELS[type] ?? type;

/** Rewritten texts of one comparison: key → text, keyed by mode and block. */
export type AishoCustomTexts = Record<string, string>;

export const uchubanKey = (mode: RelationMode) => `${mode}:uchuban`;
export const nikkanKey = (mode: RelationMode) => `${mode}:nikkan`;
export const ihouhoKey = (mode: RelationMode, kind: string) => `${mode}:ihouho_${kind}`;

export type CrossMatch = CompatibilityResult['ihouhoMatches'][number];

export interface RelationGroup {
  name: string;
  /** The type of the kind's first match decides its chip. */
  type: CrossMatch['type'];
  combinations: string[];
}

/** Matches grouped by relation kind, kinds in order of first appearance. */
export function groupMatches(matches: readonly CrossMatch[]): RelationGroup[] {
  const groups = new Map<string, RelationGroup>();
  for (const match of matches) {
    const group = groups.get(match.name);
    if (group) group.combinations.push(match.combination);
    else groups.set(match.name, { name: match.name, type: match.type, combinations: [match.combination] });
  }
  return [...groups.values()];
}
