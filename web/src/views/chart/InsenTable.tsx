// The 陰占 table: the three pillars day, month, year with their hidden stems, then the chart's
// void group, solar term and solar year, and any warnings about the input.
import { branchInfo, BRANCHES, pillarLabel, stemInfo, STEMS, type Meishiki } from '../../engine';
import { useTermLabel } from '../../storage/terminology';

const COLUMNS = [
  ['day', '日柱'],
  ['month', '月柱'],
  ['year', '年柱'],
] as const;

type PillarKey = (typeof COLUMNS)[number][0];

const glyph = 'font-serif text-3xl leading-none';
const ink = 'text-slate-900 dark:text-slate-50';
const voidInk = 'text-rose-600 dark:text-rose-400';
const note = 'mt-1.5 text-xs text-slate-500 dark:text-slate-400';
const rowHeader = 'w-20 px-3 py-3 text-left align-middle text-xs font-medium text-slate-500 dark:text-slate-400';

export function InsenTable({ meishiki }: { meishiki: Meishiki }) {
  const { insen, koyomi, tenchusatsu, warnings } = meishiki;
  const voidTerm = useTermLabel()('tenchusatsu');
  // Polarity and phase of the six characters come from the engine's symbol tables.
  const nature = (pillar: PillarKey, layer: 'kan' | 'shi') =>
    layer === 'kan' ? stemInfo(insen.pillars[pillar].kan) : branchInfo(insen.pillars[pillar].shi);

  const voidColumn = (pillar: PillarKey) =>
    (pillar === 'year' && tenchusatsu.hasBirthYear) || (pillar === 'month' && tenchusatsu.hasBirthMonth);
  const natalVoid = [tenchusatsu.hasBirthYear && '生年中殺', tenchusatsu.hasBirthMonth && '生月中殺'].filter(Boolean);

  const summary: [string, string][] = [
    [voidTerm, `${tenchusatsu.group}${voidTerm}`],
    ['宿命天中殺', natalVoid.length > 0 ? natalVoid.join('・') : 'なし'],
    ['適用節', `${koyomi.governingSekki.name}（${koyomi.daysFromSetsuiri}日目）`],
    ['節年', `${koyomi.setsunen}年・${pillarLabel(insen.pillars.year)}年生まれ`],
  ];

  return (
    <div className="mt-4 flex flex-col gap-4">
      <div className="overflow-x-auto">
        <table className="w-full table-fixed border-collapse text-center">
          <thead>
            <tr className="border-b border-stone-200 dark:border-slate-700">
              <th scope="col" className={`${rowHeader} py-2`}>
                項目
              </th>
              {COLUMNS.map(([pillar, heading]) => (
                <th key={pillar} scope="col" className="px-3 py-2 text-sm font-semibold text-slate-700 dark:text-slate-200">
                  {heading}
                  {voidColumn(pillar) && (
                    <span className="ml-1.5 rounded-full bg-rose-100 px-1.5 py-0.5 align-middle text-[10px] font-semibold text-rose-700 dark:bg-rose-500/20 dark:text-rose-300">
                      {voidTerm}
                    </span>
                  )}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            <tr className="border-b border-stone-100 dark:border-slate-800">
              <th scope="row" className={rowHeader}>
                天干
              </th>
              {COLUMNS.map(([pillar]) => {
                const stem = nature(pillar, 'kan');
                return (
                  <td key={pillar} className="px-3 py-3">
                    <div className={`${glyph} ${ink}`} data-kanshi={pillar}>
                      {STEMS[insen.pillars[pillar].kan]}
                    </div>
                    <div className={note}>{stem && `${stem.inyo}の${stem.gogyo}`}</div>
                  </td>
                );
              })}
            </tr>
            <tr className="border-b border-stone-100 dark:border-slate-800">
              <th scope="row" className={rowHeader}>
                地支
              </th>
              {COLUMNS.map(([pillar]) => (
                <td key={pillar} className="px-3 py-3">
                  <div
                    className={`${glyph} ${voidColumn(pillar) ? voidInk : ink}`}
                    data-kanshi={pillar}
                  >
                    {BRANCHES[insen.pillars[pillar].shi]}
                  </div>
                  <div className={note}>{nature(pillar, 'shi')?.gogyo}</div>
                </td>
              ))}
            </tr>
            <tr className="bg-stone-50 dark:bg-slate-800/40">
              <th scope="row" className={rowHeader}>
                蔵干
                <span className="block text-[10px] font-normal text-slate-400 dark:text-slate-500">二十八元</span>
              </th>
              {COLUMNS.map(([pillar]) => (
                <td key={pillar} className="px-3 py-3">
                  <div className="font-serif text-2xl leading-none text-amber-600 dark:text-amber-300">
                    {STEMS[insen.zokan[pillar]]}
                  </div>
                  <div className={note}>{insen.nijuhachigen[pillar].map((kan) => STEMS[kan]).join('・')}</div>
                </td>
              ))}
            </tr>
          </tbody>
        </table>
      </div>
      <dl className="grid grid-cols-2 gap-3 sm:grid-cols-4">
        {summary.map(([label, value]) => (
          <div key={label} className="rounded-lg bg-stone-50 px-3 py-2 dark:bg-slate-800/50">
            <dt className="text-[11px] text-slate-500 dark:text-slate-400">{label}</dt>
            <dd className="mt-0.5 font-serif text-sm text-slate-800 dark:text-slate-100">{value}</dd>
          </div>
        ))}
      </dl>
      {warnings.map((warning) => (
        <p key={warning} className="text-sm text-amber-700 dark:text-amber-300">
          {`⚠ ${warning}`}
        </p>
      ))}
    </div>
  );
}
