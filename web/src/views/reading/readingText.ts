// The reading as one plain text: the 鑑定文 chapter, then the 総合診断 chapter, each section with
// its heading and its paragraphs one per line, sections apart by a blank line.
import { dateStamp } from '../../host/files';
import type { ExtraSection, ReadingText } from './readingModel';

export interface ReadingDocument {
  clientName: string;
  kantei: readonly ReadingText[];
  kanteiExtra: readonly ExtraSection[];
  sogo: readonly ReadingText[];
  sogoExtra: readonly ExtraSection[];
}

/** "山田様", or "お客様" for a chart without a name. */
const addressed = (name: string) => (name.trim() === '' ? 'お客様' : `${name.trim()}様`);

/** The dialog's suggested name; a character that cannot stand in a file name (a slash would even
 *  point into another folder) becomes "_". */
export const readingFileName = (clientName: string, now: Date = new Date()) =>
  `${addressed(clientName)}_鑑定文_${dateStamp(now)}.txt`.replace(/[\\/:*?"<>|\u0000-\u001f]/gu, '_');

function block(title: string, lines: readonly string[]): string {
  return [`■ ${title}`, ...lines].join('\n');
}

const generated = (t: ReadingText) => block(t.title, t.accent ? [t.accent, ...t.text.split('\n')] : t.text.split('\n'));
const extra = (s: ExtraSection) => block(s.title, s.paragraphs);

export function readingPlainText(doc: ReadingDocument): string {
  const chapters: string[] = [`${addressed(doc.clientName)} 鑑定文`];
  const kantei = [...doc.kantei.map(generated), ...doc.kanteiExtra.map(extra)];
  if (kantei.length > 0) chapters.push(['【鑑定文】', ...kantei].join('\n\n'));
  // Like the printed report: no 総合診断 chapter when every module is off and nothing was added.
  const sogo = [...doc.sogo.map(generated), ...doc.sogoExtra.map(extra)];
  if (sogo.length > 0) chapters.push(['【総合診断】', ...sogo].join('\n\n'));
  return chapters.join('\n\n\n') + '\n';
}
