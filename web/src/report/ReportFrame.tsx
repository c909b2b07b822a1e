// The frame every report page shares: corner decoration, leaf title, section and chapter titles,
// dividers, the footer mark, and the flow-page wrapper that keeps space at each sheet's edges.
import type { ReactNode } from 'react';
import type { ReportPage } from './reportModel';

function Corners() {
  return (
    <div className="page-frame-deco" aria-hidden>
      {['r-tl', 'r-tr', 'r-bl', 'r-br'].map((corner) => (
        <div key={corner} className={`r-corner ${corner}`}>
          <span className="r-star">✦</span>
        </div>
      ))}
    </div>
  );
}

export function LeafTitle({ page }: { page: ReportPage }) {
  return <div className="r-leaf">{page.leafTitle}</div>;
}

export function SectionTitle({ children }: { children: ReactNode }) {
  return (
    <h3 className="r-section-title">
      <span className="r-mark">✦</span>
      <span>{children}</span>
      <span className="r-mark">✦</span>
    </h3>
  );
}

export function ChapterTitle({ children }: { children: ReactNode }) {
  return (
    <h2 className="r-chapter-title">
      <span className="r-mark">✦</span>
      <span>{children}</span>
      <span className="r-mark">✦</span>
    </h2>
  );
}

export const Divider = () => (
  <div className="r-divider" aria-hidden>
    ✧
  </div>
);

export function PageFoot({ mark }: { mark: string }) {
  return <footer className="page-foot">{`✦ ${mark} ✦`}</footer>;
}

/** One report page; a flow page's content runs through a table whose head and foot repeat on every sheet. */
export function ReportPageFrame({
  page,
  children,
  extraBreak = false,
  testId,
}: {
  page: ReportPage;
  children: ReactNode;
  /** A second sheet of a fixed page: always a new sheet. */
  extraBreak?: boolean;
  testId?: string;
}) {
  const breakBefore = page.breakBefore || extraBreak;
  const classes = ['print-page', page.kind === 'flow' ? 'flow-page' : 'fixed-page', breakBefore ? 'page-break-before' : '']
    .filter(Boolean)
    .join(' ');
  if (page.kind === 'fixed') {
    return (
      <section className={classes} data-page={testId ?? page.id}>
        <Corners />
        {children}
      </section>
    );
  }
  return (
    <section className={classes} data-page={testId ?? page.id}>
      <Corners />
      <table className="r-sheets" role="presentation">
        <thead>
          <tr>
            <td>
              <div className="r-sheet-top" />
            </td>
          </tr>
        </thead>
        <tfoot>
          <tr>
            <td>
              <div className="r-sheet-bottom" />
            </td>
          </tr>
        </tfoot>
        <tbody>
          <tr>
            <td>
              <div className="r-flow-body r-content">{children}</div>
            </td>
          </tr>
        </tbody>
      </table>
    </section>
  );
}

/** A chapter's text block: heading row and first paragraph kept together, then the rest. */
export function TextBlock({
  title,
  paragraphs,
  custom,
  className,
  subline,
}: {
  title: string;
  paragraphs: string[];
  custom: boolean;
  className?: string;
  subline?: ReactNode;
}) {
  const [first, ...rest] = paragraphs;
  return (
    <div className={[custom ? 'custom-section' : 'avoid-break', className].filter(Boolean).join(' ')}>
      <div className="heading-keep">
        <div className="title-row">
          <span className="r-mark">✧</span>
          <span className="r-title">{title}</span>
          <span className="title-rule" />
        </div>
        {subline}
        {first !== undefined && <p>{first}</p>}
      </div>
      {rest.map((paragraph, i) => (
        <p key={i}>{paragraph}</p>
      ))}
    </div>
  );
}
