// Registers the offline worker in a browser that supports one, once the document has loaded. The
// desktop host serves the page itself and its scheme cannot carry a worker.
import { useEffect } from 'react';
import { isDesktop } from '../host/bridge';

function register() {
  navigator.serviceWorker.register('/sw.js', { scope: '/' }).catch((error: unknown) => {
    console.error('[PWA] Service Worker の登録に失敗しました:', error);
  });
}

export function PwaRegister() {
  useEffect(() => {
    if (isDesktop() || !('serviceWorker' in navigator)) return;
    if (document.readyState === 'complete') {
      register();
      return;
    }
    window.addEventListener('load', register, { once: true });
    return () => window.removeEventListener('load', register);
  }, []);
  return null;
}
