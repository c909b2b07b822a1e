// The 総合診断 view: the modules switched on in the settings, each rewritable for the open client.
import type { Overrides } from '../../storage/clientTexts';
import { muted } from '../widgets/ui';
import type { ActiveClient } from './activeClient';
import { ReadingArticle } from './ReadingArticle';
import { useSogoText, type SogoInputs } from './readingModel';
import { useReadingEditor, type ReadingEditor } from './useReadingEditor';

export const NO_MODULES_TEXT =
  '表示する診断項目が選択されていません。「設定」タブの「総合診断の表示設定」で出力する項目を選んでください。';

interface ModuleProps {
  id: string;
  inputs: SogoInputs;
  overrides: Overrides | undefined;
  client: ActiveClient | null;
  editor: ReadingEditor;
}

// Each module resolves in its own component, so a deferred redraw can pause between modules.
function SogoModule({ id, inputs, overrides, client, editor }: ModuleProps) {
  const item = useSogoText(id, inputs, overrides);
  return item && <ReadingArticle kind="sogo" item={item} client={client} editor={editor} />;
}

interface SogoViewProps {
  ids: readonly string[];
  inputs: SogoInputs;
  client: ActiveClient | null;
}

export function SogoView({ ids, inputs, client }: SogoViewProps) {
  const editor = useReadingEditor(client);
  if (ids.length === 0)
    return (
      <p className={`mt-4 rounded-xl border border-dashed border-stone-300 px-4 py-3 text-sm dark:border-slate-700 ${muted}`}>
        {NO_MODULES_TEXT}
      </p>
    );
  return (
    <div className="mt-4 flex flex-col gap-7">
      {ids.map((id) => (
        <SogoModule key={id} id={id} inputs={inputs} overrides={client?.overrides} client={client} editor={editor} />
      ))}
    </div>
  );
}
