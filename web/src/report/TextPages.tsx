// The text chapters: 鑑定文・宿命の章, 鑑定文・開運の章 and 総合診断.
import { ChapterTitle, Divider, LeafTitle, PageFoot, ReportPageFrame, TextBlock } from './ReportFrame';
import { chapterDensity, type ReportPage, type TextSection } from './reportModel';

export interface FortuneArticle {
  key: string;
  title: string;
  /** Heading line under the title: the resolved heading and the module's basis. */
  subline: string | null;
  paragraphs: string[];
  custom: boolean;
}

function Closing({ line, printDate, mark }: { line: string; printDate: string; mark: string }) {
  return (
    <div className="r-closing">
      <Divider />
      <div>{line}</div>
      <div>
        {`出力日: ${printDate} ｜ `}
        <span className="r-closing-mark">{`✦ ${mark} ✦`}</span>
      </div>
    </div>
  );
}

export function ChapterPage({
  page,
  title,
  sections,
  closing,
}: {
  page: ReportPage;
  title: string;
  sections: TextSection[];
  closing?: { line: string; printDate: string };
}) {
  const density = chapterDensity(sections);
  return (
    <ReportPageFrame page={page}>
      <LeafTitle page={page} />
      <ChapterTitle>{title}</ChapterTitle>
      <div className={`r-text-section r-${density}`} data-density={density}>
        {sections.map((section) => (
          <TextBlock key={section.key} title={section.title} paragraphs={section.paragraphs} custom={section.custom} />
        ))}
      </div>
      {closing ? (
        <Closing line={closing.line} printDate={closing.printDate} mark={page.footerMark} />
      ) : (
        <PageFoot mark={page.footerMark} />
      )}
    </ReportPageFrame>
  );
}

export function FortunePage({
  page,
  articles,
  printDate,
}: {
  page: ReportPage;
  articles: FortuneArticle[];
  printDate: string;
}) {
  return (
    <ReportPageFrame page={page}>
      <LeafTitle page={page} />
      <ChapterTitle>総合診断</ChapterTitle>
      {articles.map((article) => {
        const [first, ...rest] = article.paragraphs;
        return (
          <article key={article.key} className={article.custom ? 'fortune-module custom-section' : 'fortune-module'}>
            <div className="heading-keep">
              <div className="title-row">
                <span className="r-mark">✧</span>
                <span className="r-title">{article.title}</span>
                <span className="title-rule" />
              </div>
              {article.subline && <div className="r-basis">{article.subline}</div>}
              {first !== undefined && <p>{first}</p>}
            </div>
            {rest.map((paragraph, i) => (
              <p key={i}>{paragraph}</p>
            ))}
          </article>
        );
      })}
      <Closing line="本鑑定書は VESPERA により自動生成されました" printDate={printDate} mark={page.footerMark} />
    </ReportPageFrame>
  );
}
