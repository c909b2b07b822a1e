import { act, render } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { installTexts, schoolRegistry } from '../../src/engine';
import { ReadingReport, REPORT_SETTLE_MS } from '../../src/report/ReadingReport';
import { endReportPrint, startReportPrint } from '../../src/report/reportStore';
import { DEFAULT_INPUT, DEFAULT_SCHOOL_ID, useChartStore } from '../../src/storage/chartStore';
import { customerSectionKey, moduleTextKey } from '../../src/storage/clientTexts';
import type { CustomerRecord } from '../../src/storage/customerRecord';
import { initialPreferences, mergeStoredPreferences, usePreferencesStore, type Preferences } from '../../src/storage/preferencesStore';
import { useRegisterStore } from '../../src/storage/registerStore';
import { ClockContext, type Clock } from '../../src/views/widgets/today';
import { SMALL_TEXTS } from '../fixtures';

beforeAll(() => {
  expect(installTexts(SMALL_TEXTS)).toBeNull();
});

const CLIENT_ID = 'client-1';

function client(overrides: Record<string, string>): CustomerRecord {
  return {
    id: CLIENT_ID,
    name: '山田 花子',
    birthDate: '1990-06-15',
    birthTime: '12:00',
    gender: 'female',
    memo: '',
    createdAt: 0,
    updatedAt: 0,
    interpretationOverrides: overrides,
  } as unknown as CustomerRecord;
}

function setup({ preferences = {}, overrides, clock }: { preferences?: Partial<Preferences>; overrides?: Record<string, string>; clock?: Clock } = {}) {
  act(() => {
    usePreferencesStore.setState({ ...initialPreferences(), ...preferences });
    useChartStore.getState().setSchool(DEFAULT_SCHOOL_ID);
    useChartStore.getState().setInput(DEFAULT_INPUT, overrides ? CLIENT_ID : null);
    useRegisterStore.setState({ records: overrides ? [client(overrides)] : [], status: 'ready' });
  });
  const view = render(
    <ClockContext.Provider value={clock ?? { now: () => new Date(2026, 11, 15, 10) }}>
      <ReadingReport />
    </ClockContext.Provider>,
  );
  return view;
}

const root = () => document.getElementById('print-report-root')!;
const pages = () => [...root().querySelectorAll<HTMLElement>('.print-page')];
const pageIds = () => pages().map((p) => p.dataset.page);
const leafTitles = () => [...root().querySelectorAll('.r-leaf')].map((e) => e.textContent);
const footerMarks = () => [...root().querySelectorAll('.page-foot, .r-closing-mark')].map((e) => e.textContent);
const page = (id: string) => root().querySelector<HTMLElement>(`[data-page="${id}"]`);
const sectionTitles = (id: string) => [...(page(id)?.querySelectorAll('.r-title') ?? [])].map((e) => e.textContent);

beforeEach(() => {
  endReportPrint();
});
afterEach(() => {
  usePreferencesStore.setState(initialPreferences());
});

describe('the printed report', () => {
  it('prints the default pages in order, with leaf titles, sheet breaks and footer marks', () => {
    setup();
    expect(pageIds()).toEqual(['base', 'energy', 'energy-2', 'shukumei', 'kaiun', 'fortune', 'zukai']);
    expect(leafTitles()).toEqual([
      '第一葉｜宿命の基本カルテ',
      '第二葉｜エネルギー・行動領域の解析',
      '第三葉｜鑑定文・宿命の章',
      '第四葉｜鑑定文・開運の章',
      '第五葉｜総合診断',
      '第六葉｜図解・家系',
    ]);
    expect(footerMarks()).toEqual(['✦ 一 ✦', '✦ 二 ✦', '✦ 三 ✦', '✦ 四 ✦', '✦ 五 ✦', '✦ 了 ✦']);
    expect(pages().map((p) => p.classList.contains('page-break-before'))).toEqual([false, true, true, true, true, true, true]);
    expect(pages().map((p) => (p.classList.contains('flow-page') ? 'flow' : 'fixed'))).toEqual([
      'fixed',
      'fixed',
      'fixed',
      'flow',
      'flow',
      'flow',
      'fixed',
    ]);
  });

  it('prints every optional page when all are on, the calendar last', () => {
    setup({ preferences: { printPages: { energy: true, zukai: true, unsei: true, hyakunen: true, koyomi: true } } });
    expect(pageIds()).toEqual(['base', 'energy', 'energy-2', 'shukumei', 'kaiun', 'fortune', 'zukai', 'unsei', 'hyakunen', 'koyomi']);
    expect(footerMarks().at(-1)).toBe('✦ 了 ✦');
    const hyakunen = page('hyakunen')!.querySelectorAll('table');
    expect([...hyakunen].map((t) => t.querySelectorAll('tbody tr').length)).toEqual([51, 50]);
    expect(page('koyomi')!.querySelector('.r-section-title')!.textContent).toContain('2026年12月の日運暦');
  });

  it('leaves out the sections switched off, and both 鑑定文 pages when all are off', async () => {
    setup({ preferences: { printSections: { ...initialPreferences().printSections, honshitsu: false } } });
    expect(sectionTitles('shukumei')).not.toContain('本質・性格');
    act(() =>
      usePreferencesStore.setState({
        printSections: Object.fromEntries(Object.keys(initialPreferences().printSections).map((id) => [id, false])),
      }),
    );
    // The report follows once the settings have stayed put for a moment.
    expect(root().dataset.reportCurrent).toBe('false');
    expect(pageIds()).toContain('kaiun');
    await act(() => new Promise((resolve) => setTimeout(resolve, REPORT_SETTLE_MS + 50)));
    expect(root().dataset.reportCurrent).toBe('true');
    expect(pageIds()).toEqual(['base', 'energy', 'energy-2', 'fortune', 'zukai']);
    expect(leafTitles()).toEqual(['第一葉｜宿命の基本カルテ', '第二葉｜エネルギー・行動領域の解析', '第三葉｜総合診断', '第四葉｜図解・家系']);
  });

  it('adds the common and the client sections after the chart sections, and prints the client rewrites', () => {
    setup({
      preferences: {
        customSections: [
          { id: 'c1', target: 'kantei', title: '共通の追記', content: '共通の本文', isEnabled: true },
          { id: 'c2', target: 'kantei', title: '無効の追記', content: '出ない', isEnabled: false },
          { id: 'c3', target: 'sogo', title: '総合の追記', content: '総合の本文', isEnabled: true },
        ],
      },
      overrides: {
        honshitsu: '書き換え一行目\n\n書き換え二行目',
        [customerSectionKey('kantei', 'k1')]: JSON.stringify({ t: 'お客様への一言', c: 'あなただけの文', at: 1 }),
        [moduleTextKey('basicPersonality')]: 'モジュールの書き換え',
      },
    });
    const honshitsu = page('shukumei')!.querySelector('.avoid-break')!;
    expect([...honshitsu.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['書き換え一行目', '書き換え二行目']);
    expect(sectionTitles('kaiun').slice(-2)).toEqual(['共通の追記', 'お客様への一言']);
    expect([...page('kaiun')!.querySelectorAll('.custom-section')].map((s) => s.textContent)).toEqual([
      expect.stringContaining('共通の本文'),
      expect.stringContaining('あなただけの文'),
    ]);
    expect(sectionTitles('fortune').at(-1)).toBe('総合の追記');
    const first = page('fortune')!.querySelector('.fortune-module')!;
    expect([...first.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['モジュールの書き換え']);
  });

  it('keeps the 総合診断 page for a custom section alone, and prints no client texts without a client', () => {
    setup({
      preferences: {
        outputSettings: Object.fromEntries(Object.keys(initialPreferences().outputSettings).map((id) => [id, false])),
        customSections: [{ id: 'c3', target: 'sogo', title: '総合の追記', content: '総合の本文', isEnabled: true }],
      },
    });
    expect(sectionTitles('fortune')).toEqual(['総合の追記']);
  });

  it.each([
    ['default', 'default', []],
    ['mystic-purple', 'mystic-purple', ['pdf-theme-mystic']],
    ['romantic-pink', 'romantic-pink', ['pdf-theme-pink']],
    ['no-such-theme', 'default', []],
  ])('prints the theme %s as %s and marks the document with %j', (stored, effective, classes) => {
    const view = setup({ preferences: { pdfTheme: 'mystic-purple' } });
    act(() => usePreferencesStore.setState({ pdfTheme: mergeStoredPreferences({ pdfTheme: stored }).pdfTheme }));
    expect(root().dataset.theme).toBe(effective);
    const themeClasses = (el: Element) => [...el.classList].filter((c) => c.startsWith('pdf-theme-'));
    expect(themeClasses(document.documentElement)).toEqual(classes);
    expect(themeClasses(document.body)).toEqual(classes);
    view.unmount();
    expect(themeClasses(document.documentElement)).toEqual([]);
    expect(themeClasses(document.body)).toEqual([]);
  });

  it('prints the new day once printing starts after midnight', () => {
    let now = new Date(2026, 11, 15, 23, 59);
    setup({ clock: { now: () => now }, preferences: { printPages: { ...initialPreferences().printPages, koyomi: true } } });
    expect(page('base')!.textContent).toContain('鑑定日：2026年12月15日');
    now = new Date(2027, 0, 1, 0, 1);
    act(() => startReportPrint());
    expect(page('base')!.textContent).toContain('鑑定日：2027年1月1日');
    expect(page('kaiun')!.textContent).toContain('出力日: 2027年1月1日');
    expect(page('koyomi')!.textContent).toContain('2027年1月の日運暦');
  });

  it('names the school the chart was computed with in the closing line', () => {
    const [first, second] = schoolRegistry();
    setup();
    expect(page('kaiun')!.querySelector('.r-closing')!.textContent).toContain(`本鑑定書は VESPERA（${first!.label}・節入り分単位判定`);
    act(() => useChartStore.getState().setSchool(second!.id));
    act(() => startReportPrint());
    expect(page('kaiun')!.querySelector('.r-closing')!.textContent).toContain(`本鑑定書は VESPERA（${second!.label}・節入り分単位判定`);
  });

  it('shows the ages of the chosen basis, and a dash for years before the birth', () => {
    setup({
      preferences: { ageDisplayMode: 'kazoedoshi', printPages: { ...initialPreferences().printPages, unsei: true, hyakunen: true } },
    });
    // Born before 立春: the solar year of birth, and so the table's first row, is 1989.
    act(() => useChartStore.getState().setInput({ ...DEFAULT_INPUT, date: { year: 1990, month: 1, day: 20 } }));
    act(() => startReportPrint());
    expect(page('unsei')!.textContent).toContain('年齢表示: 数え年');
    const cells = (row: Element) => [...row.querySelectorAll('td')].slice(0, 2).map((td) => td.textContent);
    const rows = page('hyakunen')!.querySelectorAll('tbody tr');
    expect(cells(rows[0]!)).toEqual(['1989', '—']);
    expect(cells(rows[1]!)).toEqual(['1990', '1歳']);
  });

  it('keeps a space at the foot of every sheet of a flow page', () => {
    setup();
    for (const id of ['shukumei', 'kaiun', 'fortune']) {
      const sheets = page(id)!.querySelector('table.r-sheets')!;
      // Header and footer groups repeat on every sheet the page runs over.
      expect(sheets.querySelector('tfoot .r-sheet-bottom')).not.toBeNull();
      expect(sheets.querySelector('thead .r-sheet-top')).not.toBeNull();
    }
  });

  it('renders only a hidden placeholder without a chart', () => {
    setup();
    act(() => useChartStore.getState().setInput({ ...DEFAULT_INPUT, date: { year: 1990, month: 2, day: 31 } }));
    act(() => startReportPrint());
    expect(root().children.length).toBe(0);
    expect(root().style.display).toBe('none');
  });
});
