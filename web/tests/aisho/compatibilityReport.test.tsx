import { render, screen } from '@testing-library/react';
import { act } from 'react';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { compareCharts, computeBundle, computePartnerChart, installTexts, type Meishiki } from '../../src/engine';
import { DEFAULT_INPUT } from '../../src/storage/chartStore';
import { usePreferencesStore } from '../../src/storage/preferencesStore';
import type { AishoPrintPayload } from '../../src/storage/workspaceStore';
import { CompatibilityReportPage } from '../../src/views/aisho/CompatibilityReportPage';
import { aishoPrintTitle } from '../../src/views/aisho/printAisho';
import { DEFAULT_PARTNER } from '../../src/views/aisho/useAishoSession';
import aishoTexts from '../fixtures/texts.aisho.json?raw';

let self: Meishiki;
let partner: Meishiki;

beforeAll(() => {
  expect(installTexts(aishoTexts)).toBeNull();
  self = computeBundle(DEFAULT_INPUT, 'takao-standard', {}, 'standard', 2025).bundle!.meishiki;
  partner = computePartnerChart(DEFAULT_PARTNER, 'takao-standard').meishiki!;
});

beforeEach(() => {
  act(() => usePreferencesStore.setState({ customSections: [] }));
});

const payload = (change: Partial<AishoPrintPayload> = {}): AishoPrintPayload => ({
  selfMeishiki: self,
  partnerMeishiki: partner,
  total: compareCharts(self.insen.pillars, partner.insen.pillars, {}),
  customTexts: {},
  layoutId: 'normal',
  originalDocTitle: 'VESPERA',
  ...change,
});

const root = () => document.querySelector('.aisho-print-root') as HTMLElement;
const sectionTitles = () => [...root().querySelectorAll('h2')].map((h) => h.textContent!.replace(/^[✦♥❖]|[✦♥❖]$/g, ''));

describe('compatibility report', () => {
  it.each([
    ['normal', 'aisho-print-root', '✦ 算命学 相性診断鑑定書 ✦', ['行動領域・宇宙盤解析', '精神の波長（日干同士）', '現実の結びつき（地支の位相法）'], '本人：本人 様｜お相手：お相手 様', []],
    ['romance', 'aisho-print-root aisho-theme-romance', '♥ ふたりの恋愛相性鑑定書 ♥', ['ふたりの世界の重なり（宇宙盤）', '心の波長（日干同士の引き合い）', '絆のかたち（地支が結ぶ縁）'], 'あなた：あなた 様｜お相手：お相手 様',
      ['♥ 相性は「合う・合わない」の判定ではなく、ふたりの縁の活かし方の設計図です。', 'この鑑定書が、おふたりの関係を育てる小さな道しるべになりますように。']],
    ['friendship', 'aisho-print-root aisho-theme-friendship', '❖ 友情相性鑑定書 ❖', ['ふたりの行動フィールド（宇宙盤）', '気の合い方（心の波長）', '関係の土台（地支が結ぶ縁）'], 'あなた：あなた 様｜お相手：お相手 様',
      ['❖ 友情は宿命の違いを面白がれる関係です。重なりは共感に、違いは学びに——この鑑定書がふたりの付き合い方のヒントになりますように。']],
    ['unknown-layout', 'aisho-print-root', '✦ 算命学 相性診断鑑定書 ✦', ['行動領域・宇宙盤解析', '精神の波長（日干同士）', '現実の結びつき（地支の位相法）'], '本人：本人 様｜お相手：お相手 様', []],
  ])('prints the %s layout with its title, headings, labels and closing', (layoutId, classes, title, headings, names, closing) => {
    render(<CompatibilityReportPage payload={payload({ layoutId })} />);
    expect(root().className.trim()).toBe(classes);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(title);
    expect(sectionTitles()).toEqual(headings);
    expect(document.querySelector('[data-names]')!.textContent).toMatch(new RegExp(`^${names}｜鑑定日：\\d{4}年\\d{1,2}月\\d{1,2}日$`));
    const footer = root().querySelector('footer')!;
    expect([...footer.querySelectorAll('[data-closing] p')].map((p) => p.textContent)).toEqual(closing);
    expect(footer.textContent).toContain('本鑑定書は VESPERA により自動生成されました');
  });

  it('prints the default pair with its measures and the relation groups in order', () => {
    render(<CompatibilityReportPage payload={payload()} />);
    const uchuban = root().querySelector('[data-section="uchuban"]')!;
    expect([...uchuban.querySelectorAll('.aisho-block')].map((b) => b.textContent)).toEqual([
      '行動領域の重複度26.3%調和型',
      '共通エリア面積0.18',
      '面積比（本人：お相手）1.0 : 0.7',
    ]);
    expect(root().querySelector('[data-section="nikkan"] .aisho-badge')!.textContent).toBe('干合');
    expect([...root().querySelectorAll('[data-group] h3')].map((h) => h.textContent)).toEqual([
      '✦害（日支-日支 ／ 日支-年支）',
      '✦半会（日支-月支）',
      '✦破（年支-月支 ／ 月支-月支）',
    ]);
    expect(uchuban.textContent).toContain('調和型の標準文（試験用）。二段落目（試験用）。');
  });

  it('takes the rewrites of its own mode, an empty one as an empty block', () => {
    render(
      <CompatibilityReportPage
        payload={payload({ layoutId: 'romance', customTexts: { 'romance:nikkan': '', 'normal:uchuban': '別の型の文', 'romance:ihouho_破': '破の書き換え' } })}
      />,
    );
    expect(root().querySelector('[data-section="nikkan"]')!.querySelectorAll('.aisho-para')).toHaveLength(0);
    expect(root().querySelector('[data-section="uchuban"]')!.textContent).toContain('調和型の恋愛文（試験用）。');
    expect(root().querySelector('[data-group="破"]')!.textContent).toContain('破の書き換え');
  });

  it('leaves out the branch-relation section when there is no relation', () => {
    const P = (index: number) => ({ index, kan: index % 10, shi: index % 12 });
    const total = compareCharts({ year: P(0), month: P(12), day: P(24) }, { year: P(36), month: P(48), day: P(0) }, {});
    expect(total.ihouhoMatches).toEqual([]);
    render(<CompatibilityReportPage payload={payload({ total })} />);
    expect(sectionTitles()).toEqual(['行動領域・宇宙盤解析', '精神の波長（日干同士）']);
  });

  it.each([
    [3599, false],
    [3601, true],
  ])('with %i characters of reading text starts the common sections on a new sheet: %s', (characters, newSheet) => {
    act(() => {
      usePreferencesStore.getState().addCustomSection('aisho', '第一の節', '本文一');
      usePreferencesStore.getState().addCustomSection('aisho', '第二の節', '本文二');
    });
    // The two default texts (of one and two paragraphs) fill the rest.
    const fixed = [...'調和型の標準文（試験用）。\n二段落目（試験用）。'].length + [...'干合の標準文（試験用）。'].length;
    const groups = ['害', '半会', '破'];
    const each = Math.floor((characters - fixed) / 3);
    const texts = Object.fromEntries(groups.map((name, i) => [`normal:ihouho_${name}`, 'あ'.repeat(i === 2 ? characters - fixed - 2 * each : each)]));
    render(<CompatibilityReportPage payload={payload({ customTexts: texts })} />);
    const common = [...root().querySelectorAll('[data-section="common"]')];
    expect(common.map((c) => c.classList.contains('aisho-new-sheet'))).toEqual([newSheet, false]);
  });

  it.each([
    ['', '', 'normal', '本人様_お相手様_算命学 相性診断鑑定書'],
    ['山田 花子', '佐藤 健一', 'romance', '山田 花子様_佐藤 健一様_ふたりの恋愛相性鑑定書'],
    ['', '', 'friendship', 'あなた様_お相手様_友情相性鑑定書'],
  ])('titles the print of %j and %j in %s as %s', (selfName, partnerName, layoutId, title) => {
    const withName = (m: Meishiki, name: string) => ({ ...m, input: { ...m.input, name } });
    expect(aishoPrintTitle(withName(self, selfName), withName(partner, partnerName), layoutId)).toBe(title);
  });
});
