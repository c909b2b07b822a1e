import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { loadEngine } from '../src/engine';

// Every file runs against the real WebAssembly engine.
await loadEngine();

afterEach(() => {
  cleanup();
  localStorage.clear();
  delete window.__VESPERA_HOST__;
  delete document.documentElement.dataset.vesperaReady;
});
