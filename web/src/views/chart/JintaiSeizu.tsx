// 人体星図: the yang chart as a 3 × 3 body grid. The three subordinate-star cells also show the
// star's energy.
import { juseiEnergy, type Yosen } from '../../engine';
import { useStarLabel, useTermLabel } from '../../storage/terminology';

type Cell =
  | null
  | { kind: 'center' | 'main'; position: string; source: string; star: string }
  | { kind: 'jusei'; position: string; source: string; star: string };

export function bodyGrid(yosen: Yosen, centerSource: string): Cell[][] {
  const { stars, jusei } = yosen;
  return [
    [
      null,
      { kind: 'main', position: '頭', source: '年干', star: stars.north },
      { kind: 'jusei', position: '初年期', source: '年支', star: jusei.early },
    ],
    [
      { kind: 'main', position: '左手', source: '日支蔵干', star: stars.east },
      { kind: 'center', position: '胸', source: centerSource, star: stars.center },
      { kind: 'main', position: '右手', source: '年支蔵干', star: stars.west },
    ],
    [
      { kind: 'jusei', position: '中年期', source: '日支', star: jusei.middle },
      { kind: 'main', position: '腹', source: '月干', star: stars.south },
      { kind: 'jusei', position: '晩年期', source: '月支', star: jusei.late },
    ],
  ];
}

const CELL_STYLE = {
  center: 'bg-amber-600 text-white shadow-sm dark:bg-amber-500',
  main: 'bg-white ring-1 ring-stone-300 text-slate-900 dark:bg-slate-900 dark:ring-slate-600 dark:text-slate-50',
  jusei: 'bg-stone-100 text-slate-800 dark:bg-slate-800 dark:text-slate-100',
} as const;

export function JintaiSeizu({ yosen }: { yosen: Yosen }) {
  const term = useTermLabel();
  const star = useStarLabel();
  const grid = bodyGrid(yosen, term('centerStar'));
  return (
    <table aria-label="人体星図" className="mx-auto mt-4 w-full max-w-xl border-separate border-spacing-2 text-center">
      <tbody>
        {grid.map((row, r) => (
          <tr key={r}>
            {row.map((cell, c) =>
              cell === null ? (
                <td key={c} aria-hidden="true" />
              ) : (
                <td key={c} data-cell={cell.kind} className={`w-1/3 rounded-xl px-2 py-3 align-middle ${CELL_STYLE[cell.kind]}`}>
                  <div className={`text-[11px] ${cell.kind === 'center' ? 'text-amber-50' : 'text-slate-500 dark:text-slate-400'}`}>
                    {`${cell.position}・${cell.source}`}
                  </div>
                  <div className="mt-1 font-serif text-xl leading-tight sm:text-2xl" data-star>
                    {star(cell.star)}
                  </div>
                  {cell.kind === 'jusei' && (
                    <div className="mt-0.5 text-[11px] text-slate-500 dark:text-slate-400">{`エネルギー ${juseiEnergy(cell.star)}点`}</div>
                  )}
                </td>
              ),
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
