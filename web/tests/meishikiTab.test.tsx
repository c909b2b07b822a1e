import { act, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { computeBundle, type ChartInput, type Meishiki } from '../src/engine';
import { DEFAULT_INPUT } from '../src/storage/chartStore';
import { usePreferencesStore } from '../src/storage/preferencesStore';
import { MeishikiTab } from '../src/views/chart/MeishikiTab';

const meishikiOf = (date: ChartInput['date'], time: ChartInput['time'] = { hour: 12, minute: 0 }): Meishiki =>
  computeBundle({ ...DEFAULT_INPUT, date, time }, 'takao-standard', {}, 'standard', 2025).bundle!.meishiki;

const text = (node: Element) => node.textContent ?? '';

function tableOf() {
  const table = screen.getAllByRole('table')[0]!;
  const headers = within(table).getAllByRole('columnheader').map(text);
  const rows = [...table.querySelectorAll('tbody tr')].map((row) => [...row.children].map(text));
  return { headers, rows };
}

function summary() {
  return Object.fromEntries(
    [...document.querySelectorAll('dl > div')].map((entry) => [
      text(entry.querySelector('dt')!),
      text(entry.querySelector('dd')!),
    ]),
  );
}

// The 陰占 section's own warnings; the guardian cards below have warning lines of their own.
const warnings = () => within(document.querySelector('section')!).queryAllByText(/^⚠ /).map(text);

beforeEach(() => {
  act(() => usePreferencesStore.getState().resetLabelOverrides());
});

describe('陰占 table', () => {
  it('reads the default chart day, month, year', () => {
    render(<MeishikiTab meishiki={meishikiOf({ year: 1990, month: 6, day: 15 })} />);
    const { headers, rows } = tableOf();
    expect(headers).toEqual(['項目', '日柱', '月柱', '年柱']);
    expect(rows).toEqual([
      ['天干', '辛陰の金', '壬陽の水', '庚陽の金'],
      ['地支', '亥水', '午火', '午火'],
      ['蔵干二十八元', '甲甲・壬', '己己・丁', '己己・丁'],
    ]);
    expect(summary()).toEqual({
      天中殺: '寅卯天中殺',
      宿命天中殺: 'なし',
      適用節: '芒種（9日目）',
      節年: '1990年・庚午年生まれ',
    });
    expect(warnings()).toEqual([]);
  });

  it.each<[string, ChartInput['date'], string[], string, string[]]>([
    ['the year', { year: 1976, month: 2, day: 20 }, ['項目', '日柱', '月柱', '年柱天中殺'], '生年中殺', ['year']],
    ['the month', { year: 1975, month: 4, day: 20 }, ['項目', '日柱', '月柱天中殺', '年柱'], '生月中殺', ['month']],
    ['both', { year: 1976, month: 4, day: 20 }, ['項目', '日柱', '月柱天中殺', '年柱天中殺'], '生年中殺・生月中殺', ['month', 'year']],
  ])('marks a natal void in %s with the badge and a rose branch', (_, date, headers, natal, roseColumns) => {
    render(<MeishikiTab meishiki={meishikiOf(date)} />);
    expect(tableOf().headers).toEqual(headers);
    expect(summary()['宿命天中殺']).toBe(natal);
    const rose = (['day', 'month', 'year'] as const).filter((pillar) => {
      const [, branch] = document.querySelectorAll(`[data-kanshi="${pillar}"]`);
      return branch!.className.includes('text-rose');
    });
    expect(rose).toEqual(roseColumns);
  });

  it('adds an amber warning line for a term-day birth without a time', () => {
    render(<MeishikiTab meishiki={meishikiOf({ year: 1990, month: 6, day: 6 }, null)} />);
    expect(warnings()).toEqual([
      '⚠ 節入り日（芒種）の生まれですが出生時刻が未指定のため、12時0分と仮定しました。時刻によって月柱・蔵干が変わる可能性があります。',
    ]);
    expect(summary()['適用節']).toBe('芒種（1日目）');
  });

  it('adds an amber warning line for a birth twelve minutes after 立春', () => {
    render(<MeishikiTab meishiki={meishikiOf({ year: 2024, month: 2, day: 4 }, { hour: 17, minute: 39 })} />);
    expect(warnings()).toEqual([
      '⚠ 節入り（立春 2024-02-04 17:27）の12分後の出生です。出生時刻が13分以上早い場合は月柱・年柱・蔵干が変わります。',
    ]);
    expect(summary()['適用節']).toBe('立春（1日目）');
  });
});

describe('命式 tab', () => {
  // The tab's own headings; the reading texts inside the sections have headings of their own.
  const headings = () => screen.getAllByRole('heading').filter((h) => !h.closest('article')).map(text);

  it('heads its sections in order, with the reader’s term labels', () => {
    const meishiki = meishikiOf({ year: 1990, month: 6, day: 15 });
    render(<MeishikiTab meishiki={meishiki} />);
    expect(headings()).toEqual([
      '陰占（三柱と蔵干）',
      '守護神・忌神（調候法）',
      '格法・局法',
      '陽占（人体星図）',
      '鑑定文',
      '総合診断（鑑定スタジオ連動）',
    ]);
    expect(screen.getByText('出力項目は「設定」タブで選択')).toBeTruthy();

    act(() => {
      const { setLabelOverride } = usePreferencesStore.getState();
      setLabelOverride('insen', '干支表');
      setLabelOverride('zokan', '蔵干元');
      setLabelOverride('imigami', '仇神');
      setLabelOverride('kakukyoku', '格局');
      setLabelOverride('jintaiSeizu', '人体図');
    });
    expect(headings().slice(0, 4)).toEqual(['干支表（三柱と蔵干元）', '守護神・仇神（調候法）', '格局', '陽占（人体図）']);
  });
});
