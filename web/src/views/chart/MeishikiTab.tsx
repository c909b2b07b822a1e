// The 命式 tab. Headings name terms through the reader's own labels.
import type { Meishiki } from '../../engine';
import { useTermLabel } from '../../storage/terminology';
import { GuardianCards } from './GuardianCards';
import { InsenTable } from './InsenTable';
import { JintaiSeizu } from './JintaiSeizu';
import { PatternCards } from './PatternCards';
import { ReadingSections } from '../reading/ReadingSections';
import { Section } from '../widgets/Section';
import { muted, sectionHeading } from '../widgets/ui';

export function MeishikiTab({ meishiki }: { meishiki: Meishiki }) {
  const label = useTermLabel();
  return (
    <>
      <Section heading={`${label('insen')}（三柱と${label('zokan')}）`}>
        <InsenTable meishiki={meishiki} />
      </Section>
      <Section heading={`${label('shugoshin')}・${label('imigami')}（調候法）`}>
        <p className={`mt-1 text-xs ${muted}`}>
          日干と生まれ月（月支）から導く調候守護神。命式・後天運でこの干が巡るとき運気が整うとされます。
        </p>
        <GuardianCards shugoshin={meishiki.shugoshin} />
      </Section>
      <Section heading={label('kakukyoku')}>
        <PatternCards patterns={meishiki.kakukyoku} />
        <h3 className={`${sectionHeading} mt-6`}>{`${label('yosen')}（${label('jintaiSeizu')}）`}</h3>
        <JintaiSeizu yosen={meishiki.yosen} />
      </Section>
      <ReadingSections meishiki={meishiki} />
    </>
  );
}
