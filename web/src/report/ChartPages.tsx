// The figure pages: energy (数理法 and 宇宙盤, two sheets) and 図解・家系. The drawings are the
// chart views' own components; only sizes and colours are the report's.
import { BRANCHES, STEMS, type ChartBundle, type FamilyStems, type SoukokuGraph } from '../engine';
import { BalanceDonut, PHASE_ORDER } from '../views/chart/drawings/BalanceDonut';
import { phaseColor } from '../views/chart/drawings/colors';
import { FamilyTree } from '../views/chart/drawings/FamilyTree';
import { SoukokuDiagram } from '../views/chart/drawings/SoukokuDiagram';
import { UchubanBoard } from '../views/chart/drawings/UchubanBoard';
import { SOURCE_LABELS } from '../views/chart/GraphTab';
import { boardMeasures } from '../views/chart/UchubanTab';
import { directionLabel } from '../views/fortune/DaiunView';
import type { Labels } from './BasePage';
import { Divider, LeafTitle, PageFoot, ReportPageFrame, SectionTitle } from './ReportFrame';
import type { ReportPage } from './reportModel';
import { BOARD_PAPER_COLORS } from './reportStyles';

// Through the sheet's variables: a dark theme sets lighter colours than those for paper.
export const BOARD_PRINT_COLORS = {
  year: `var(--board-year, ${BOARD_PAPER_COLORS.year})`,
  month: `var(--board-month, ${BOARD_PAPER_COLORS.month})`,
  day: `var(--board-day, ${BOARD_PAPER_COLORS.day})`,
};

/** 11 and more prints in the dark cell, 9–10 in the amber one, lower plain. */
export const pointCell = (points: number) => (points >= 11 ? 'r-dark' : points >= 9 ? 'r-amber' : '');

export function EnergyPages({ page, bundle, labels }: { page: ReportPage; bundle: ChartBundle; labels: Labels }) {
  const { suuriho, insen } = bundle.meishiki;
  const { term } = labels;
  const branch = (pillar: 'year' | 'month' | 'day') => BRANCHES[insen.pillars[pillar].shi];
  const source = (key: keyof typeof SOURCE_LABELS) => (key === 'monthZokan' ? term('getsushiZokan') : SOURCE_LABELS[key]);
  const measures = boardMeasures(bundle.uchuban);
  return (
    <>
      <ReportPageFrame page={page}>
        <div className="r-content">
          <LeafTitle page={page} />
          <SectionTitle>{`${term('suuriho')}（五行エネルギー）`}</SectionTitle>
          <div className="r-boxes">
            <div className="r-box">
              <div className="r-box-label">総エネルギー量</div>
              <div className="r-box-value">{`${suuriho.total}点`}</div>
            </div>
            <div className="r-box r-box-accent">
              <div className="r-box-label">主成分（最大五行）</div>
              <div className="r-box-value r-accent">{`${suuriho.dominant}性`}</div>
            </div>
            <div className="r-box">
              <div className="r-box-label">1干あたり平均</div>
              <div className="r-box-value">{`${(suuriho.total / 6).toFixed(1)}点`}</div>
            </div>
          </div>
          <div className="graphs-container" style={{ marginTop: '6mm' }}>
            <div className="graph-wrapper" style={{ width: '52mm', flex: 'none' }}>
              <BalanceDonut values={suuriho.byGogyo} centerLabel="エネルギー" emphasizeCenter />
              <div className="r-legend">
                {PHASE_ORDER.map((phase) => (
                  <span key={phase}>
                    <span className="r-swatch" style={{ background: phaseColor(phase) }} />
                    {`${phase} ${suuriho.byGogyo[phase]}`}
                  </span>
                ))}
              </div>
            </div>
            <table className="r-table" data-table="suuriho">
              <thead>
                <tr>
                  <th>干</th>
                  <th>{`対年支(${branch('year')})`}</th>
                  <th>{`対月支(${branch('month')})`}</th>
                  <th>{`対日支(${branch('day')})`}</th>
                  <th>小計</th>
                </tr>
              </thead>
              <tbody>
                {suuriho.breakdown.map((row) => (
                  <tr key={row.source}>
                    <td>
                      <b className="r-bold">{STEMS[row.kan]}</b>
                      <div className="r-note">{`${source(row.source)}・${row.gogyo}性`}</div>
                    </td>
                    {row.points.map((points, i) => (
                      <td key={i} className={pointCell(points)} data-points={points}>
                        {points}
                      </td>
                    ))}
                    <td className="r-bold">{row.subtotal}</td>
                  </tr>
                ))}
                <tr>
                  <th className="r-head">総計</th>
                  <td colSpan={3}>{PHASE_ORDER.map((phase) => `${phase}${suuriho.byGogyo[phase]}`).join('・')}</td>
                  <td className="r-bold r-accent">{suuriho.total}</td>
                </tr>
              </tbody>
            </table>
          </div>
        </div>
      </ReportPageFrame>
      <ReportPageFrame page={page} extraBreak testId="energy-2">
        <div className="r-content">
          <SectionTitle>{`${term('uchuban')}（行動領域）`}</SectionTitle>
          <div className="uchuban-wrapper graph-wrapper" style={{ width: '112mm', margin: '0 auto' }}>
            <UchubanBoard geometry={bundle.uchuban} pillars={insen.pillars} colors={BOARD_PRINT_COLORS} />
          </div>
          <div className="uchuban-metrics">
            {measures.map((m) => (
              <div key={m.caption} className="r-box">
                <div className="r-box-label">{m.caption}</div>
                <div className="r-box-value">{`${m.value}${m.unit}`}</div>
              </div>
            ))}
          </div>
          <p className="r-caption" style={{ marginTop: '5mm' }}>
            {`大運: ${directionLabel(bundle.daiun)}・立運${bundle.daiun.ritsuun}歳 ／ 三角形の大きさは行動領域の広さを表すとされます（内環=十干・外環=十二支）`}
          </p>
        </div>
        <PageFoot mark={page.footerMark} />
      </ReportPageFrame>
    </>
  );
}

export function ZukaiPage({ page, graph, family }: { page: ReportPage; graph: SoukokuGraph; family: FamilyStems }) {
  const { counts } = graph;
  return (
    <ReportPageFrame page={page}>
      <div className="r-content">
        <LeafTitle page={page} />
        <div className="print-fit">
          <SectionTitle>相剋比和図</SectionTitle>
          <div className="graph-wrapper r-figure-max-104">
            <SoukokuDiagram graph={graph} />
          </div>
          <p className="r-caption">
            {`陰占六字の五行関係 ── 相生${counts.sousei}・相剋${counts.soukoku}・比和${counts.hiwa}（エメラルド=相生／ローズ=相剋／二重線=比和）`}
          </p>
          <Divider />
          <SectionTitle>十二親干法・家系図</SectionTitle>
          <div className="graph-wrapper r-figure-max-92">
            <FamilyTree family={family} />
          </div>
          <p className="r-caption">
            {`${family.gender === 'male' ? '男命' : '女命'}／ゴールドのリング＝その家族の干が命式六字に現れている（縁の深さ） ／命式に現れる親干 ${family.presentCount}／11`}
          </p>
        </div>
      </div>
      <PageFoot mark={page.footerMark} />
    </ReportPageFrame>
  );
}
