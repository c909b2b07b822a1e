import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetBackendChoice } from '../../src/storage/backend';
import { DEFAULT_INPUT, useChartStore } from '../../src/storage/chartStore';
import type { CustomerRecord } from '../../src/storage/customerRecord';
import { fallbackBackend } from '../../src/storage/fallbackBackend';
import { resetTagMigration } from '../../src/storage/migrateSchoolTags';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { useRegisterStore } from '../../src/storage/registerStore';
import { ReadingSections } from '../../src/views/reading/ReadingSections';
import { OutputSelectionPanel } from '../../src/views/reading/OutputSelectionPanel';
import { record } from '../storage/records';
import {
  ASSERTIVE_CENTER,
  GENTLE_CENTER,
  GENTLE_MODULE,
  installReadingTexts,
  STANDARD_CENTER,
  STANDARD_MODULE,
} from './readingFixture';

beforeAll(installReadingTexts);

beforeEach(() => {
  resetBackendChoice();
  resetTagMigration();
  globalThis.indexedDB = new IDBFactory();
  // Loaded and empty: no view starts a load of its own, so no earlier test's read can land late.
  useRegisterStore.setState({ records: [], status: 'ready', error: null, migrating: null });
  usePreferencesStore.setState(initialPreferences());
  act(() => {
    useChartStore.setState({ textOverrides: {}, tone: 'standard' });
    useChartStore.getState().setInput({ ...DEFAULT_INPUT, name: '山田' });
  });
});

/** Stores a client in the register and opens it as the chart on screen. */
async function openClient(r: CustomerRecord) {
  await act(async () => {
    await useRegisterStore.getState().save(r);
    useChartStore.getState().setInput({ ...DEFAULT_INPUT, name: r.name }, r.id);
  });
}

/** Follows the chart store the way the 命式 tab does. */
function LiveReading() {
  const meishiki = useChartStore((s) => s.bundle!.meishiki);
  return <ReadingSections meishiki={meishiki} />;
}

const renderReading = () => render(<LiveReading />);

const article = (key: string) => document.querySelector(`article[data-reading-key="${key}"]`) as HTMLElement | null;
const paragraphs = (key: string) => [...article(key)!.querySelectorAll('p.whitespace-pre-wrap')].map((p) => p.textContent);
const titles = (kind: 'kantei' | 'sogo') =>
  [...document.querySelectorAll('article[data-reading-key]')]
    .filter((a) => (a.getAttribute('data-reading-key')!.startsWith('fortune:') ? 'sogo' : 'kantei') === kind)
    .map((a) => a.querySelector('h3')!.textContent);
const stored = async (id: string) => (await fallbackBackend.getAllCustomers()).find((r) => r.id === id)!;

describe('the 鑑定文 view', () => {
  it('shows the six sections of the default chart in their order, each with its generated text', () => {
    renderReading();
    expect(titles('kantei')).toEqual([
      '本質・性格',
      '人体星図が示す対人と社会の顔',
      '人生三期の運勢エネルギー（十二大従星）',
      '才能・適職',
      '守護神がもたらす宿命の活かし方',
      '宿命の天中殺',
    ]);
    expect(paragraphs('honshitsu')[0]).toBe(`中心星「龍高星」—— ${STANDARD_CENTER}`);
    expect(paragraphs('tenchusatsu')[0]).toBe('天中殺グループ「寅卯」—— 寅卯天中殺の文。');
  });

  it.each<[string, { tone?: 'gentle' | 'assertive'; dictionary?: string[]; client?: string }, string]>([
    ['the standard text', {}, `中心星「龍高星」—— ${STANDARD_CENTER}`],
    ['the tone over the standard text', { tone: 'gentle' }, `中心星「龍高星」—— ${GENTLE_CENTER}`],
    ['the dictionary over the tone', { tone: 'assertive', dictionary: ['辞書の文。'] }, '中心星「龍高星」—— 辞書の文。'],
    ['a blank dictionary entry falls back to the tone', { tone: 'assertive', dictionary: ['  '] }, `中心星「龍高星」—— ${ASSERTIVE_CENTER}`],
    ['the client text over everything', { tone: 'gentle', dictionary: ['辞書の文。'], client: 'この方だけの文。' }, 'この方だけの文。'],
  ])('%s', async (_, { tone, dictionary, client }, expected) => {
    await openClient(record('c1', client ? { interpretationOverrides: { honshitsu: client } } : {}));
    act(() => {
      if (dictionary) useChartStore.getState().setTextOverrides({ 'center:龍高星': dictionary });
      if (tone) useChartStore.getState().setTone(tone);
    });
    renderReading();
    expect(paragraphs('honshitsu')[0]).toBe(expected);
  });

  it('applies the reader’s terms to generated titles and texts, never to a client’s own text', async () => {
    act(() => {
      usePreferencesStore.getState().setLabelOverride('nikkan', '日主');
      usePreferencesStore.getState().setLabelOverride('centerStar', '主星');
      usePreferencesStore.getState().setLabelOverride('tenchusatsu', '空亡');
    });
    await openClient(record('c1', { interpretationOverrides: { tekishoku: '中心星と日干と天中殺はそのまま。', 'fortune:innerEssence': '日干のまま。' } }));
    renderReading();
    expect(paragraphs('honshitsu')[0]).toBe('主星「龍高星」—— 主星の標準文。日主を軸に読む。');
    expect(titles('kantei')[5]).toBe('宿命の空亡');
    expect(paragraphs('tekishoku')).toEqual(['中心星と日干と天中殺はそのまま。']);
    expect(paragraphs('fortune:basicPersonality')[0]).toBe('基本性格の標準文。日主を見る。');
    expect(paragraphs('fortune:innerEssence')).toEqual(['日干のまま。']);
  });

  it('keeps the blank lines of a client’s text as empty paragraphs', async () => {
    await openClient(record('c1', { interpretationOverrides: { honshitsu: '一段目\n\n  三段目' } }));
    renderReading();
    expect(paragraphs('honshitsu')).toEqual(['一段目', '', '  三段目']);
    expect(within(article('honshitsu')!).getByText('この顧客専用').title).toBe('「顧客c1」様専用に書き換えられた文章です（カルテに保存済み）');
  });

  it('changes every text at once when the tone changes', () => {
    renderReading();
    expect(paragraphs('honshitsu')[0]).toContain(STANDARD_CENTER);
    expect(paragraphs('fortune:basicPersonality')[0]).toBe(STANDARD_MODULE);
    act(() => useChartStore.getState().setTone('gentle'));
    expect(paragraphs('honshitsu')[0]).toContain(GENTLE_CENTER);
    expect(paragraphs('fortune:basicPersonality')).toEqual([GENTLE_MODULE]);
  });
});

describe('rewriting a text for the open client', () => {
  const edit = (key: string, text: string) => {
    fireEvent.click(within(article(key)!).getByRole('button', { name: '編集' }));
    fireEvent.change(within(article(key)!).getByRole('textbox'), { target: { value: text } });
  };
  /** Confirms and waits until the save has finished one way or the other. */
  const confirm = async (key: string) => {
    fireEvent.click(within(article(key)!).getByRole('button', { name: '変更を確定' }));
    await waitFor(() => expect(within(article(key)!).queryByRole('button', { name: '変更を確定', hidden: true })?.hasAttribute('disabled') ?? false).toBe(false));
  };

  it('offers only the hint while no client is open', () => {
    renderReading();
    expect(within(article('honshitsu')!).queryByRole('button', { name: '編集' })).toBeNull();
    expect(within(article('honshitsu')!).getByText('✎ 名簿の顧客を開くと編集できます').title).toBe(
      '書き換えは顧客のカルテ（名簿）に保存されます。この命式を名簿に登録するか、名簿の「鑑定」から顧客を開くと編集できます',
    );
  });

  it('stores a rewrite as typed under the section or module key, and a blank one removes it and the empty map', async () => {
    await openClient(record('c1'));
    renderReading();
    edit('honshitsu', '  書き直した本質\n\n二段目');
    expect(within(article('honshitsu')!).getByRole('textbox').getAttribute('placeholder')).toBe('診断テキストを自由に入力してください...');
    await confirm('honshitsu');
    expect(article('honshitsu')!.querySelector('textarea')).toBeNull();
    edit('fortune:innerEssence', '内面の書き換え');
    await confirm('fortune:innerEssence');
    expect((await stored('c1')).interpretationOverrides).toEqual({
      honshitsu: '  書き直した本質\n\n二段目',
      'fortune:innerEssence': '内面の書き換え',
    });
    expect(paragraphs('fortune:innerEssence')).toEqual(['内面の書き換え']);

    edit('honshitsu', ' \n ');
    await confirm('honshitsu');
    edit('fortune:innerEssence', '');
    await confirm('fortune:innerEssence');
    expect('interpretationOverrides' in (await stored('c1'))).toBe(false);
    expect(paragraphs('honshitsu')[0]).toBe(`中心星「龍高星」—— ${STANDARD_CENTER}`);
  });

  it('resets a rewrite only on the second press of デフォルトに戻す', async () => {
    await openClient(record('c1', { interpretationOverrides: { yosen: '私の文', tekishoku: '残す文' } }));
    renderReading();
    const reset = () => within(article('yosen')!).getByRole('button', { name: /デフォルトに戻す|本当に戻す/ });
    fireEvent.click(reset());
    expect(reset().textContent).toBe('本当に戻す？（もう一度押す）');
    expect((await stored('c1')).interpretationOverrides?.yosen).toBe('私の文');
    fireEvent.click(reset());
    await waitFor(() => expect(within(article('yosen')!).queryByText('この顧客専用')).toBeNull());
    expect((await stored('c1')).interpretationOverrides).toEqual({ tekishoku: '残す文' });
    expect(within(article('yosen')!).queryByText('この顧客専用')).toBeNull();
  });

  it('closes an open editor when another client becomes active, saving nothing anywhere', async () => {
    await openClient(record('c1', { name: '山田' }));
    renderReading();
    edit('honshitsu', '山田様への下書き');
    await openClient(record('c2', { name: '佐藤' }));
    expect(article('honshitsu')!.querySelector('textarea')).toBeNull();
    expect(screen.queryByRole('button', { name: '変更を確定' })).toBeNull();
    expect(paragraphs('honshitsu')[0]).toBe(`中心星「龍高星」—— ${STANDARD_CENTER}`);
    // The other client's editor starts from its own text, not from the earlier draft.
    const own = paragraphs('honshitsu').join('\n');
    fireEvent.click(within(article('honshitsu')!).getByRole('button', { name: '編集' }));
    expect((within(article('honshitsu')!).getByRole('textbox') as HTMLTextAreaElement).value).toBe(own);
    expect(screen.getByText('「佐藤」様専用')).toBeTruthy();
    expect((await stored('c1')).interpretationOverrides).toBeUndefined();
    expect((await stored('c2')).interpretationOverrides).toBeUndefined();
  });

  it('keeps the editor and the draft open with the register’s error when the save fails, and closes after a later success', async () => {
    await openClient(record('c1'));
    renderReading();
    edit('shugoshin', '守護神の書き換え');
    const put = vi.spyOn(fallbackBackend, 'putCustomer').mockRejectedValueOnce(new Error('ディスクの空き容量が足りません'));
    await confirm('shugoshin');
    expect((within(article('shugoshin')!).getByRole('textbox') as HTMLTextAreaElement).value).toBe('守護神の書き換え');
    expect(within(article('shugoshin')!).getByRole('alert').textContent).toBe('ディスクの空き容量が足りません');
    expect((await stored('c1')).interpretationOverrides).toBeUndefined();

    await confirm('shugoshin');
    expect(article('shugoshin')!.querySelector('textarea')).toBeNull();
    expect(within(article('shugoshin')!).queryByRole('alert')).toBeNull();
    expect((await stored('c1')).interpretationOverrides).toEqual({ shugoshin: '守護神の書き換え' });
    put.mockRestore();
  });
});

describe('the 総合診断 view and its switches', () => {
  const toggle = (title: string) => fireEvent.click(screen.getByRole('switch', { name: `${title} を出力` }));

  it('shows the switched-on modules in module order, and only the guidance when none is on', () => {
    render(<OutputSelectionPanel />);
    renderReading();
    const all = titles('sogo');
    expect(all.slice(0, 2)).toEqual(['✦基本性格', '✦裏の本質']);
    expect(all).toHaveLength(8);
    toggle('① 基本性格');
    toggle('⑤ 一生のバイオリズム');
    expect(titles('sogo')).toEqual(all.filter((t) => t !== '✦基本性格' && t !== '✦一生のバイオリズム'));
    expect(usePreferencesStore.getState().outputSettings.basicPersonality).toBe(false);
    expect(screen.getByRole('switch', { name: '① 基本性格 を出力' }).getAttribute('aria-checked')).toBe('false');

    fireEvent.click(screen.getByRole('button', { name: 'すべて非表示' }));
    expect(titles('sogo')).toEqual([]);
    expect(
      screen.getByText('表示する診断項目が選択されていません。「設定」タブの「総合診断の表示設定」で出力する項目を選んでください。'),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'すべて表示' }));
    expect(titles('sogo')).toEqual(all);
  });

  it('names terms the reader’s way in the module descriptions, basis lines and headings', () => {
    act(() => usePreferencesStore.getState().setLabelOverride('yosen', '表の命式'));
    render(<OutputSelectionPanel />);
    renderReading();
    const card = document.querySelector('[data-module="basicPersonality"]') as HTMLElement;
    expect(card.querySelectorAll('p')[0]!.textContent).toBe('表の命式の中心星から導く、表に現れる人柄と行動の核。（表の命式（人体星図）中心星）');
    expect(article('fortune:basicPersonality')!.querySelector('p')!.textContent).toBe('基本性格：龍高星（表の命式（人体星図）中心星）');
  });

  it('marks a legacy common text カスタム unless the client has a rewrite, and resets it on the second press', async () => {
    act(() => usePreferencesStore.getState().saveCustomText('innerEssence', ['共通の日干の文。']));
    await openClient(record('c1', { interpretationOverrides: { 'fortune:basicPersonality': '山田様の基本性格。' } }));
    render(<OutputSelectionPanel />);
    renderReading();
    const badges = (key: string) => within(article(key)!).queryAllByText(/^(この顧客専用|カスタム)$/).map((b) => b.textContent);
    expect(badges('fortune:innerEssence')).toEqual(['カスタム']);
    expect(paragraphs('fortune:innerEssence')).toEqual(['共通の日干の文。']);
    expect(badges('fortune:basicPersonality')).toEqual(['この顧客専用']);

    act(() => usePreferencesStore.getState().saveCustomText('basicPersonality', ['共通の基本性格。']));
    expect(badges('fortune:basicPersonality')).toEqual(['この顧客専用']);
    expect(paragraphs('fortune:basicPersonality')).toEqual(['山田様の基本性格。']);

    const card = document.querySelector('[data-module="innerEssence"]') as HTMLElement;
    fireEvent.click(within(card).getByRole('button', { name: '標準に戻す' }));
    expect(usePreferencesStore.getState().customTexts.innerEssence).toEqual(['共通の日干の文。']);
    fireEvent.click(within(card).getByRole('button', { name: '全顧客に反映されます—本当に戻す？' }));
    expect(usePreferencesStore.getState().customTexts.innerEssence).toBeUndefined();
    expect(badges('fortune:innerEssence')).toEqual([]);
    expect(paragraphs('fortune:innerEssence')).toEqual(['辛の内面。']);
  });
});
