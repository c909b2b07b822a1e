// How ages are stated in the fortune tables and the report. The computation itself always
// counts by solar years; this only changes what is shown.
import type { AgeDisplayMode } from '../../engine';
import { usePreferencesStore } from '../../storage/preferencesStore';
import { ChoiceCards } from '../widgets/ChoiceCards';

export const AGE_BASES: readonly { id: AgeDisplayMode; label: string; description: string }[] = [
  {
    id: 'man-nenrei',
    label: '満年齢',
    description: 'その年に迎える満年齢（指定年 − 戸籍の生まれ年）。一般のお客様に最も分かりやすい表示',
  },
  {
    id: 'setsuiri',
    label: '節入り基準',
    description: '算命学上の年齢（指定年 − 節入り基準の生まれ年）。従来の表示で、専門家向け',
  },
  {
    id: 'kazoedoshi',
    label: '数え年',
    description: '生まれた年を1歳とする伝統的な数え方（指定年 − 戸籍の生まれ年 ＋ 1）',
  },
];

const NOTE =
  '年運・100年運表・PDF鑑定書の「年齢」列に反映されます。大運の旬や年運の干支など、 算命学の計算そのものは常に節入り基準で行われます。 ※満年齢以外を選択した場合、お客様が混乱しないよう事前の説明をお勧めします。';

export function AgeBasisSelector() {
  const stored = usePreferencesStore((s) => s.ageDisplayMode);
  const setAgeDisplayMode = usePreferencesStore((s) => s.setAgeDisplayMode);
  // An id we do not know is shown as the default basis, which is how the ages are then stated.
  const mode = AGE_BASES.some((basis) => basis.id === stored) ? stored : 'man-nenrei';
  return (
    <ChoiceCards label="年齢の表示基準" choices={AGE_BASES} value={mode} onChoose={setAgeDisplayMode} note={NOTE} />
  );
}
