// Inside the desktop host the page should feel like an application, not a browser tab: no
// context menu outside text fields and no developer-tool or view-source keys.
import { useEffect } from 'react';
import { isDesktop } from '../host/bridge';

const EDITABLE = 'input, textarea, select, [contenteditable="true"]';

export function allowsContextMenu(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  return target.closest(EDITABLE) !== null;
}

export function isBlockedShortcut(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey'>): boolean {
  if (event.key === 'F12') return true;
  if (!event.ctrlKey && !event.metaKey) return false;
  const key = event.key.toUpperCase();
  if (key === 'U') return true;
  return event.shiftKey && (key === 'I' || key === 'J' || key === 'C');
}

export function DesktopGuard() {
  useEffect(() => {
    if (!isDesktop()) return;
    document.documentElement.classList.add('desktop-native');
    const onContextMenu = (event: MouseEvent) => {
      if (!allowsContextMenu(event.target)) event.preventDefault();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (isBlockedShortcut(event)) {
        event.preventDefault();
        event.stopPropagation();
      }
    };
    window.addEventListener('contextmenu', onContextMenu);
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      window.removeEventListener('contextmenu', onContextMenu);
      window.removeEventListener('keydown', onKeyDown, true);
    };
  }, []);
  return null;
}
