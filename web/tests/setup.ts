import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';
import { loadEngine } from '../src/engine';

// A save through the fake stores can take longer than a second on a busy two-core machine.
configure({ asyncUtilTimeout: 5_000 });

// Every file runs against the real WebAssembly engine.
await loadEngine();

afterEach(() => {
  cleanup();
  localStorage.clear();
  delete window.__VESPERA_HOST__;
  delete document.documentElement.dataset.vesperaReady;
});
