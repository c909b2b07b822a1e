// The 総合診断 view: the modules switched on in the settings, each rewritable for the open client.
import { muted } from '../widgets/ui';
import type { ActiveClient } from './activeClient';
import { ReadingArticle } from './ReadingArticle';
import type { ReadingText } from './readingModel';
import { useReadingEditor } from './useReadingEditor';

export const NO_MODULES_TEXT =
  '表示する診断項目が選択されていません。「設定」タブの「総合診断の表示設定」で出力する項目を選んでください。';

export function SogoView({ texts, client }: { texts: readonly ReadingText[]; client: ActiveClient | null }) {
  const editor = useReadingEditor(client);
  if (texts.length === 0)
    return (
      <p className={`mt-4 rounded-xl border border-dashed border-stone-300 px-4 py-3 text-sm dark:border-slate-700 ${muted}`}>
        {NO_MODULES_TEXT}
      </p>
    );
  return (
    <div className="mt-4 flex flex-col gap-7">
      {texts.map((item) => (
        <ReadingArticle key={item.key} kind="sogo" item={item} client={client} editor={editor} />
      ))}
    </div>
  );
}
