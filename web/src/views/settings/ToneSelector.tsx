// The reading texts' tone. The chart store recomputes at once, so screen and report follow.
import { useMemo } from 'react';
import { tones } from '../../engine';
import { useChartStore } from '../../storage/chartStore';
import { ChoiceCards } from '../widgets/ChoiceCards';

const NOTE =
  '文体は鑑定書の画面表示とPDFの両方に即時反映されます。文体別の書き分けは 鑑定文の全項目と総合診断の全モジュールに対応済みです （バイオリズム・重要人物・重大転機は、年数や点数などの事実部分は共通のまま 助言の文だけが文体で変わります）。 個別に書き換えた鑑定文（ユーザー辞書・カルテ）は文体設定より常に優先されます。';

export function ToneSelector() {
  const tone = useChartStore((s) => s.tone);
  const setTone = useChartStore((s) => s.setTone);
  const options = useMemo(() => tones(), []);
  return <ChoiceCards label="鑑定文の文体" choices={options} value={tone} onChoose={setTone} note={NOTE} />;
}
