// The 鑑定文 view: the chart's reading sections in order, each rewritable for the open client.
import type { ActiveClient } from './activeClient';
import { ReadingArticle } from './ReadingArticle';
import type { ReadingText } from './readingModel';
import { useReadingEditor } from './useReadingEditor';

const ACCENTS: Record<string, string> = {
  honshitsu: 'border-indigo-500',
  tekishoku: 'border-amber-500',
  shugoshin: 'border-emerald-500',
  tenchusatsu: 'border-rose-500',
  yosen: 'border-sky-500',
  'jusei-period': 'border-violet-500',
};

export function KanteiView({ texts, client }: { texts: readonly ReadingText[]; client: ActiveClient | null }) {
  const editor = useReadingEditor(client);
  if (texts.length === 0) return null;
  return (
    <div className="mt-4 flex flex-col gap-7">
      {texts.map((item) => (
        <ReadingArticle
          key={item.key}
          kind="kantei"
          item={item}
          client={client}
          editor={editor}
          accentClass={ACCENTS[item.key] ?? 'border-slate-400'}
        />
      ))}
    </div>
  );
}
