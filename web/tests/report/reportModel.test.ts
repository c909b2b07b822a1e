import { describe, expect, it } from 'vitest';
import {
  birthLine,
  chapterDensity,
  customParagraphs,
  reportPages,
  rewriteParagraphs,
  type PagePresence,
  type TextSection,
} from '../../src/report/reportModel';
import { pointCell } from '../../src/report/ChartPages';

const NONE: PagePresence = {
  energy: false,
  shukumei: false,
  kaiun: false,
  fortune: false,
  zukai: false,
  unsei: false,
  hyakunen: false,
  koyomi: false,
};
const DEFAULTS: PagePresence = { ...NONE, energy: true, shukumei: true, kaiun: true, fortune: true, zukai: true };

describe('report pages', () => {
  it.each<[string, PagePresence, string[], string[]]>([
    [
      'default settings and a chart with all sections',
      DEFAULTS,
      [
        '第一葉｜宿命の基本カルテ',
        '第二葉｜エネルギー・行動領域の解析',
        '第三葉｜鑑定文・宿命の章',
        '第四葉｜鑑定文・開運の章',
        '第五葉｜総合診断',
        '第六葉｜図解・家系',
      ],
      ['一', '二', '三', '四', '五', '了'],
    ],
    [
      'no 鑑定文 page: the later pages are renumbered',
      { ...DEFAULTS, shukumei: false, kaiun: false },
      ['第一葉｜宿命の基本カルテ', '第二葉｜エネルギー・行動領域の解析', '第三葉｜総合診断', '第四葉｜図解・家系'],
      ['一', '二', '三', '了'],
    ],
    [
      'only a 開運 section printable: 開運 is the third leaf',
      { ...DEFAULTS, shukumei: false },
      ['第一葉｜宿命の基本カルテ', '第二葉｜エネルギー・行動領域の解析', '第三葉｜鑑定文・開運の章', '第四葉｜総合診断', '第五葉｜図解・家系'],
      ['一', '二', '三', '四', '了'],
    ],
    ['only the first page', NONE, ['第一葉｜宿命の基本カルテ'], ['了']],
    [
      'every page: the 100-year table and the calendar close the report',
      { energy: true, shukumei: true, kaiun: true, fortune: true, zukai: true, unsei: true, hyakunen: true, koyomi: true },
      [
        '第一葉｜宿命の基本カルテ',
        '第二葉｜エネルギー・行動領域の解析',
        '第三葉｜鑑定文・宿命の章',
        '第四葉｜鑑定文・開運の章',
        '第五葉｜総合診断',
        '第六葉｜図解・家系',
        '第七葉｜運勢（大運・年運）',
        '第八葉｜100年運表',
        '第九葉｜暦カレンダー',
      ],
      ['一', '二', '三', '四', '五', '六', '七', '八', '了'],
    ],
    [
      'the calendar off: the 100-year table is last',
      { ...DEFAULTS, unsei: true, hyakunen: true },
      [
        '第一葉｜宿命の基本カルテ',
        '第二葉｜エネルギー・行動領域の解析',
        '第三葉｜鑑定文・宿命の章',
        '第四葉｜鑑定文・開運の章',
        '第五葉｜総合診断',
        '第六葉｜図解・家系',
        '第七葉｜運勢（大運・年運）',
        '第八葉｜100年運表',
      ],
      ['一', '二', '三', '四', '五', '六', '七', '了'],
    ],
  ])('%s', (_, presence, titles, marks) => {
    const pages = reportPages(presence);
    expect(pages.map((p) => p.leafTitle)).toEqual(titles);
    expect(pages.map((p) => p.footerMark)).toEqual(marks);
    expect(pages.map((p) => p.breakBefore)).toEqual(titles.map((_, i) => i > 0));
  });

  it('lets only the text and 運勢 pages flow over several sheets', () => {
    const all = reportPages({ energy: true, shukumei: true, kaiun: true, fortune: true, zukai: true, unsei: true, hyakunen: true, koyomi: true });
    expect(all.filter((p) => p.kind === 'flow').map((p) => p.id)).toEqual(['shukumei', 'kaiun', 'fortune', 'unsei']);
  });
});

const chapter = (length: number): TextSection[] => [
  { key: 'a', title: 'a', paragraphs: ['あ'.repeat(length - 1000), 'い'.repeat(1000)], custom: false },
];

describe('chapter density', () => {
  it.each([
    [2200, 'loose'],
    [2201, 'medium'],
    [2500, 'medium'],
    [3800, 'medium'],
    [3801, 'dense'],
  ])('a chapter of %i characters prints %s', (length, density) => {
    expect(chapterDensity(chapter(length))).toBe(density);
  });
});

describe('printed paragraphs', () => {
  it('prints a rewrite without its blank lines', () => {
    expect(rewriteParagraphs('一行目\n\n  \n二行目\n')).toEqual(['一行目', '二行目']);
  });

  it('trims the lines of a custom section and drops blank ones', () => {
    expect(customParagraphs('  前置き  \n\n本文\n\t\n')).toEqual(['前置き', '本文']);
  });

  it.each([
    [{ hour: 9, minute: 5 }, '1990年6月15日 9時05分'],
    [null, '1990年6月15日（時刻不明）'],
  ])('writes the birth line for the time %j', (time, line) => {
    expect(birthLine({ date: { year: 1990, month: 6, day: 15 }, time, gender: 'female', name: '' })).toBe(line);
  });
});

describe('breakdown cells', () => {
  it.each([
    [12, 'r-dark'],
    [11, 'r-dark'],
    [10, 'r-amber'],
    [9, 'r-amber'],
    [8, ''],
  ])('a point of %i prints in %j', (points, cell) => {
    expect(pointCell(points)).toBe(cell);
  });
});
