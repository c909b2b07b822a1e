// The first leaf (宿命の基本カルテ): facts, the three pillars with their hidden stems, guardian
// and harmful stems, special patterns and the body star chart.
import { branchInfo, STEMS, stemInfo, type Meishiki } from '../engine';
import { presenceLabel } from '../views/chart/GuardianCards';
import { bodyGrid } from '../views/chart/JintaiSeizu';
import { Divider, LeafTitle, PageFoot, ReportPageFrame, SectionTitle } from './ReportFrame';
import { birthLine, type Replace, type ReportPage } from './reportModel';

export interface Labels {
  term(key: string): string;
  star(name: string): string;
  replace: Replace;
}

const PILLARS = [
  ['day', '日柱'],
  ['month', '月柱'],
  ['year', '年柱'],
] as const;

function PillarTable({ meishiki }: { meishiki: Meishiki }) {
  const { insen, tenchusatsu, koyomi } = meishiki;
  const voidMark = (pillar: string) =>
    (pillar === 'year' && tenchusatsu.hasBirthYear) || (pillar === 'month' && tenchusatsu.hasBirthMonth);
  return (
    <>
      <table className="r-table" data-table="insen">
        <thead>
          <tr>
            <th style={{ width: '22%' }}>項目</th>
            {PILLARS.map(([pillar, name]) => (
              <th key={pillar}>
                {name}
                {voidMark(pillar) && <span className="r-rose r-small">［天中殺］</span>}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          <tr>
            <th className="r-head">天干</th>
            {PILLARS.map(([pillar]) => {
              const stem = stemInfo(insen.pillars[pillar].kan);
              return (
                <td key={pillar}>
                  <span className="r-big">{stem.name}</span>
                  <div className="r-note">{`${stem.inyo}の${stem.gogyo}`}</div>
                </td>
              );
            })}
          </tr>
          <tr>
            <th className="r-head">地支</th>
            {PILLARS.map(([pillar]) => {
              const branch = branchInfo(insen.pillars[pillar].shi);
              return (
                <td key={pillar}>
                  <span className="r-big">{branch.name}</span>
                  <div className="r-note">{branch.gogyo}</div>
                </td>
              );
            })}
          </tr>
          <tr>
            <th className="r-head">蔵干・二十八元</th>
            {PILLARS.map(([pillar]) => (
              <td key={pillar}>
                <b className="r-accent r-bold">{STEMS[insen.zokan[pillar]]}</b>
                <span className="r-note">{`（${insen.nijuhachigen[pillar].map((k) => STEMS[k]).join('・')}）`}</span>
              </td>
            ))}
          </tr>
        </tbody>
      </table>
      <p className="r-note" style={{ marginTop: '1.5mm' }}>
        {`${tenchusatsu.group}天中殺 ／ 適用節: ${koyomi.governingSekki.name}（${koyomi.daysFromSetsuiri}日目） ／ 節年: ${koyomi.setsunen}年`}
      </p>
    </>
  );
}

function Guardians({ meishiki }: { meishiki: Meishiki }) {
  const { shugoshin } = meishiki;
  const present = shugoshin.detail.imigami.filter((d) => presenceLabel(d) !== '命式に無し');
  return (
    <div className="r-boxes">
      <div className="r-box r-box-accent">
        <div className="r-box-label">第一守護神</div>
        <div className="r-box-value">{shugoshin.primary}</div>
        <div className="r-note">{presenceLabel(shugoshin.detail.primary)}</div>
      </div>
      <div className="r-box">
        <div className="r-box-label">第二守護神</div>
        <div className="r-box-value">{shugoshin.secondary}</div>
        <div className="r-note">{presenceLabel(shugoshin.detail.secondary)}</div>
      </div>
      <div className="r-box r-box-tint">
        <div className="r-box-label">忌神</div>
        <div className="r-box-value">{shugoshin.imigami.join('・')}</div>
        <div className="r-note">
          {present.length === 0 ? '命式内に忌神なし' : present.map((d) => `${d.target}が${presenceLabel(d)}`).join('・')}
        </div>
      </div>
    </div>
  );
}

function Patterns({ meishiki, labels }: { meishiki: Meishiki; labels: Labels }) {
  if (meishiki.kakukyoku.length === 0) return <div className="r-box">特別な格・局：なし（通常命式）</div>;
  return (
    <>
      {meishiki.kakukyoku.map((pattern) => (
        <div key={pattern.id} className={`r-pattern ${pattern.type === 'kyoku' ? 'r-kyoku' : ''}`}>
          <span className="r-chip">{labels.term(pattern.type === 'kyoku' ? 'kyokuho' : 'kakuho')}</span>
          <b className="r-bold">{pattern.name}</b>
          <div className="r-small" style={{ marginTop: '1mm' }}>
            {labels.replace.text(pattern.description)}
          </div>
        </div>
      ))}
    </>
  );
}

function StarGrid({ meishiki, labels }: { meishiki: Meishiki; labels: Labels }) {
  const grid = bodyGrid(meishiki.yosen, labels.term('centerStar'));
  return (
    <div className="r-star-grid" data-grid="jintai">
      {grid.flat().map((cell, i) =>
        cell === null ? (
          <div key={i} className="r-star-cell r-empty" />
        ) : (
          <div key={i} className={`r-star-cell ${cell.kind === 'center' ? 'r-center' : ''}`}>
            <div className="r-star-label">{`${cell.position}・${cell.source}`}</div>
            <div className="r-star-name">{labels.star(cell.star)}</div>
          </div>
        ),
      )}
    </div>
  );
}

export function BasePage({
  page,
  meishiki,
  labels,
  printDate,
}: {
  page: ReportPage;
  meishiki: Meishiki;
  labels: Labels;
  printDate: string;
}) {
  const { input } = meishiki;
  const { term } = labels;
  return (
    <ReportPageFrame page={page}>
      <div className="r-content">
        <header className="r-header">
          <div>
            <div className="r-brand">VESPERA</div>
            <h1 className="r-doc-title">算命学 鑑定書</h1>
          </div>
          <LeafTitle page={page} />
        </header>
        <div className="r-facts">
          <span>
            <b>氏名：</b>
            {input.name.trim() ? `${input.name.trim()} 様` : '―'}
          </span>
          <span>
            <b>生年月日：</b>
            {birthLine(input)}
          </span>
          <span>
            <b>性別：</b>
            {input.gender === 'male' ? '男性' : '女性'}
          </span>
          <span>
            <b>鑑定日：</b>
            {printDate}
          </span>
        </div>
        <Divider />
        <SectionTitle>{`${term('insen')}（三柱と${term('zokan')}）`}</SectionTitle>
        <PillarTable meishiki={meishiki} />
        <SectionTitle>{`${term('shugoshin')}・${term('imigami')}（調候法）`}</SectionTitle>
        <Guardians meishiki={meishiki} />
        <SectionTitle>{term('kakukyoku')}</SectionTitle>
        <Patterns meishiki={meishiki} labels={labels} />
        <SectionTitle>{`${term('yosen')}（${term('jintaiSeizu')}）`}</SectionTitle>
        <StarGrid meishiki={meishiki} labels={labels} />
      </div>
      <PageFoot mark={page.footerMark} />
    </ReportPageFrame>
  );
}
