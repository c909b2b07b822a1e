// Registers the offline worker wherever the web view supports one, once the document has loaded.
import { useEffect } from 'react';

function register() {
  navigator.serviceWorker.register('/sw.js', { scope: '/' }).catch((error: unknown) => {
    console.error('[PWA] Service Worker の登録に失敗しました:', error);
  });
}

export function PwaRegister() {
  useEffect(() => {
    if (!('serviceWorker' in navigator)) return;
    if (document.readyState === 'complete') {
      register();
      return;
    }
    window.addEventListener('load', register, { once: true });
    return () => window.removeEventListener('load', register);
  }, []);
  return null;
}
