import { render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { DesktopGuard } from '../src/app/DesktopGuard';
import { installFakeHost } from './fakeHost';

function fixture() {
  document.body.innerHTML = `
    <div id="plain"><span id="label">命式</span></div>
    <input id="input" /><textarea id="textarea"></textarea><select id="select"><option>a</option></select>
    <div id="editable" contenteditable="true"><b id="inside-editable">文</b></div>
    <label id="wrapper"><input id="nested" /></label>`;
  return (id: string) => document.getElementById(id)!;
}

const contextMenu = (target: Element) => {
  const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  return event.defaultPrevented;
};

const keyDown = (init: KeyboardEventInit) => {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  document.body.dispatchEvent(event);
  return event.defaultPrevented;
};

afterEach(() => {
  document.documentElement.classList.remove('desktop-native');
});

describe('DesktopGuard in the desktop host', () => {
  it('marks the root element', () => {
    installFakeHost({});
    render(<DesktopGuard />);
    expect(document.documentElement.classList.contains('desktop-native')).toBe(true);
  });

  it.each([
    ['plain', true],
    ['label', true],
    ['input', false],
    ['textarea', false],
    ['select', false],
    ['editable', false],
    ['inside-editable', false],
    ['nested', false],
  ])('a context menu on #%s is suppressed: %s', (id, suppressed) => {
    installFakeHost({});
    const byId = fixture();
    render(<DesktopGuard />);
    expect(contextMenu(byId(id))).toBe(suppressed);
  });

  it.each<[string, KeyboardEventInit, boolean]>([
    ['F12', { key: 'F12' }, true],
    ['Ctrl+Shift+I', { key: 'I', ctrlKey: true, shiftKey: true }, true],
    ['Ctrl+Shift+J', { key: 'J', ctrlKey: true, shiftKey: true }, true],
    ['Ctrl+Shift+C', { key: 'C', ctrlKey: true, shiftKey: true }, true],
    ['Cmd+Shift+i', { key: 'i', metaKey: true, shiftKey: true }, true],
    ['Ctrl+U', { key: 'u', ctrlKey: true }, true],
    ['Cmd+U', { key: 'U', metaKey: true }, true],
    ['Ctrl+C', { key: 'c', ctrlKey: true }, false],
    ['Ctrl+I', { key: 'i', ctrlKey: true }, false],
    ['Shift+I', { key: 'I', shiftKey: true }, false],
    ['Ctrl+Shift+K', { key: 'K', ctrlKey: true, shiftKey: true }, false],
    ['u', { key: 'u' }, false],
  ])('%s is swallowed: %s', (_, init, swallowed) => {
    installFakeHost({});
    render(<DesktopGuard />);
    expect(keyDown(init)).toBe(swallowed);
  });

  it('lets everything through again once unmounted', () => {
    installFakeHost({});
    const byId = fixture();
    const { unmount } = render(<DesktopGuard />);
    unmount();
    expect(contextMenu(byId('plain'))).toBe(false);
    expect(keyDown({ key: 'F12' })).toBe(false);
  });
});

describe('DesktopGuard in a plain browser', () => {
  it('does nothing', () => {
    const byId = fixture();
    render(<DesktopGuard />);
    expect(document.documentElement.classList.contains('desktop-native')).toBe(false);
    expect(contextMenu(byId('plain'))).toBe(false);
    expect(keyDown({ key: 'F12' })).toBe(false);
    expect(keyDown({ key: 'U', ctrlKey: true })).toBe(false);
  });
});
