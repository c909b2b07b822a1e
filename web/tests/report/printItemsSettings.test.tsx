import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { initialPreferences, usePreferencesStore } from '../../src/storage/preferencesStore';
import { PrintItemsSettings } from '../../src/views/settings/PrintItemsSettings';

const prefs = () => usePreferencesStore.getState();
const column = (name: string) => within(screen.getByRole('group', { name }));

beforeEach(() => {
  act(() => usePreferencesStore.setState(initialPreferences()));
});

describe('PDF鑑定書に印刷する項目', () => {
  it('shows the first page fixed and the optional pages with their initial state', () => {
    render(<PrintItemsSettings />);
    expect(screen.getByRole('heading', { name: 'PDF鑑定書に印刷する項目' })).toBeTruthy();
    const pages = column('ページの出力').getAllByRole('checkbox') as HTMLInputElement[];
    expect(pages.map((box) => [box.closest('label')!.querySelector('span span')!.textContent, box.checked, box.disabled])).toEqual([
      ['宿命の基本カルテ（第一葉）固定', true, true],
      ['エネルギー・行動領域', true, false],
      ['図解・家系', true, false],
      ['運勢（大運・年運）', false, false],
      ['100年運表', false, false],
      ['暦カレンダー（当月）', false, false],
    ]);
    expect(screen.getByText('すべてOFFにすると鑑定文のページ自体が出力されません。')).toBeTruthy();
  });

  it.each([
    ['ページの出力', '100年運表', 'printPages', 'hyakunen', true],
    ['ページの出力', 'エネルギー・行動領域', 'printPages', 'energy', false],
    ['鑑定文セクションの出力', '才能・適職', 'printSections', 'tekishoku', false],
  ] as const)('%s: pressing %s stores %s.%s = %s', (group, label, field, id, value) => {
    render(<PrintItemsSettings />);
    fireEvent.click(column(group).getByRole('checkbox', { name: new RegExp(label) }));
    expect(prefs()[field][id]).toBe(value);
    expect((column(group).getByRole('checkbox', { name: new RegExp(label) }) as HTMLInputElement).checked).toBe(value);
  });
});
