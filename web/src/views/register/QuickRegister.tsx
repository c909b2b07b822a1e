// The register beside the form. The register itself is not built yet, so the section says so
// rather than showing clients that do not exist.
import { Section } from '../widgets/Section';
import { muted } from '../widgets/ui';

export function QuickRegister() {
  return (
    <Section heading="顧客名簿（登録リスト）">
      <p className={`mt-3 text-sm ${muted}`}>顧客名簿は準備中です。</p>
    </Section>
  );
}
