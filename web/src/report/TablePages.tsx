// The table pages: 運勢 (大運 and the twelve year rows), the two-column 100年運表 and this month's
// day calendar.
import { pillarLabel, type Daiun, type FortuneRow, type MonthCalendar } from '../engine';
import { directionLabel } from '../views/fortune/DaiunView';
import { WEEKDAYS } from '../views/fortune/MonthGrid';
import type { Labels } from './BasePage';
import { Divider, LeafTitle, PageFoot, ReportPageFrame, SectionTitle } from './ReportFrame';
import type { ReportPage } from './reportModel';

export function UnseiPage({
  page,
  daiun,
  nenun,
  ages,
  ageLabel,
  labels,
}: {
  page: ReportPage;
  daiun: Daiun;
  nenun: FortuneRow[];
  /** Age text of each year row, in row order. */
  ages: string[];
  ageLabel: string;
  labels: Labels;
}) {
  const { term, star } = labels;
  return (
    <ReportPageFrame page={page}>
      <LeafTitle page={page} />
      <SectionTitle>{`${term('daiun')}（十年ごとの運の柱）`}</SectionTitle>
      <p className="r-small r-muted">{`${directionLabel(daiun)}・立運${daiun.ritsuun}歳`}</p>
      <table className="r-table r-nine" data-table="daiun">
        <thead>
          <tr>
            {['旬', '干支', '十大主星', '十二大従星', '天中殺'].map((h) => (
              <th key={h}>{h}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          <tr>
            <td>0歳〜（初旬前）</td>
            <td>{pillarLabel(daiun.preRitsuun.kanshi)}</td>
            <td>—</td>
            <td>—</td>
            <td>—</td>
          </tr>
          {daiun.periods.map((period, i) => {
            const isVoid = daiun.tenchusatsuPeriodIndices.includes(i);
            return (
              <tr key={period.startAge} className={isVoid ? 'r-void' : undefined}>
                <td>{`${period.startAge}歳〜`}</td>
                <td>{pillarLabel(period.kanshi)}</td>
                <td>{star(period.shusei)}</td>
                <td>{star(period.jusei)}</td>
                <td>{isVoid ? <span className="r-rose r-bold">大運天中殺</span> : '—'}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <Divider />
      <SectionTitle>{`${term('nenun')}（直近12年の星の巡り）`}</SectionTitle>
      <p className="r-small r-muted">{`年齢表示: ${ageLabel}`}</p>
      <table className="r-table r-nine" data-table="nenun">
        <thead>
          <tr>
            {['節年', '年齢', '干支', '十大主星', '十二大従星', '位相法（対命式）'].map((h) => (
              <th key={h}>{h}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {nenun.map((row, i) => (
            <tr key={row.at.year} className={row.isTenchusatsu ? 'r-void' : undefined}>
              <td>
                {`${row.at.year}年`}
                {row.isTenchusatsu && <span className="r-rose r-small">天中殺</span>}
              </td>
              <td>{ages[i]}</td>
              <td>{pillarLabel(row.kanshi)}</td>
              <td>{star(row.shusei)}</td>
              <td>{star(row.jusei)}</td>
              <td>{row.isohou.length > 0 ? row.isohou.map((r) => r.kind).join('・') : '—'}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <PageFoot mark={page.footerMark} />
    </ReportPageFrame>
  );
}

function YearTable({ rows, ages, star }: { rows: FortuneRow[]; ages: string[]; star: (name: string) => string }) {
  return (
    <table className="r-table r-tiny">
      <thead>
        <tr>
          {['年', '歳', '干支', '主星', '従星'].map((h) => (
            <th key={h}>{h}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, i) => (
          <tr key={row.at.year} className={row.isTenchusatsu ? 'r-void' : undefined}>
            <td>{row.at.year}</td>
            <td>{ages[i]}</td>
            <td>{pillarLabel(row.kanshi)}</td>
            <td>{star(row.shusei)}</td>
            <td>{star(row.jusei)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Ages 0–50 on the left, the rest on the right. */
export const HYAKUNEN_LEFT_ROWS = 51;

export function HyakunenPage({
  page,
  rows,
  ages,
  ageLabel,
  labels,
}: {
  page: ReportPage;
  rows: FortuneRow[];
  ages: string[];
  ageLabel: string;
  labels: Labels;
}) {
  return (
    <ReportPageFrame page={page}>
      <div className="r-content">
        <LeafTitle page={page} />
        <SectionTitle>100年運表（0〜100歳）</SectionTitle>
        <div className="r-two-col" data-table="hyakunen">
          <YearTable rows={rows.slice(0, HYAKUNEN_LEFT_ROWS)} ages={ages.slice(0, HYAKUNEN_LEFT_ROWS)} star={labels.star} />
          <YearTable rows={rows.slice(HYAKUNEN_LEFT_ROWS)} ages={ages.slice(HYAKUNEN_LEFT_ROWS)} star={labels.star} />
        </div>
        <p className="r-caption">{`ローズ背景＝年運天中殺（節年基準・立春区切り）／年齢表示: ${ageLabel}`}</p>
      </div>
      <PageFoot mark={page.footerMark} />
    </ReportPageFrame>
  );
}

export function KoyomiPage({ page, calendar, labels }: { page: ReportPage; calendar: MonthCalendar; labels: Labels }) {
  const weeks: MonthCalendar['days'][] = [];
  for (let i = 0; i < calendar.days.length; i += 7) weeks.push(calendar.days.slice(i, i + 7));
  return (
    <ReportPageFrame page={page}>
      <div className="r-content">
        <LeafTitle page={page} />
        <SectionTitle>{`${calendar.year}年${calendar.month}月の日運暦`}</SectionTitle>
        {calendar.isMonthTenchusatsu && (
          <p className="r-rose r-bold" style={{ textAlign: 'center', marginBottom: '2mm' }}>
            今月は月運天中殺です（新規の拡大より確認・整備の月）
          </p>
        )}
        <table className="r-table r-calendar" data-table="koyomi">
          <thead>
            <tr>
              {WEEKDAYS.map((d) => (
                <th key={d}>{d}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {weeks.map((week) => (
              <tr key={week[0]!.dateString}>
                {week.map((day) => (
                  <td
                    key={day.dateString}
                    data-date={day.dateString}
                    className={[day.isTenchusatsu ? 'r-void' : '', day.isCurrentMonth ? '' : 'r-outside'].filter(Boolean).join(' ') || undefined}
                  >
                    <div>
                      <span className="r-daynum">{day.dayNum}</span>
                      <span>{day.kanjiKake}</span>
                    </div>
                    <div className="r-muted">{`${labels.star(day.juudaiStar)}・${labels.star(day.juunidaiStar)}`}</div>
                    {day.isTenchusatsu && <div className="r-rose r-bold">天中殺</div>}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
        <p className="r-caption">各日: 日干支／巡る十大主星・十二大従星。ローズ背景＝日運天中殺</p>
      </div>
      <PageFoot mark={page.footerMark} />
    </ReportPageFrame>
  );
}
