import '../fonts/generated/fonts.css';
import './styles.css';
import '../storage/pageStart';
import { createRoot } from 'react-dom/client';
// Imported here rather than on demand so the engine, the page's largest module, downloads beside
// this script instead of after it.
import { loadEngine } from '../engine';
import { loadTextVault } from '../texts/loadTextVault';
import { App, preloadWorkspace } from './App';
import { loadPageFonts, registerFontSlicesWhenIdle } from './pageFonts';

performance.mark?.('vespera-page-script');

// The fonts, the engine, the reading texts and the workspace code are fetched while the boot line
// from the document is on screen; React's first render then shows the workspace itself, with no interim
// screens for the web view to draw. A failure is the gate's to report, so it renders the gate.
async function start() {
  const fonts = loadPageFonts();
  void loadEngine().catch(() => undefined);
  const vault = await loadTextVault();
  if (vault.ok) await preloadWorkspace().catch(() => undefined);
  performance.mark?.('vespera-workspace-code');
  await fonts;
  const root = document.getElementById('root');
  if (root) createRoot(root).render(<App />);
  registerFontSlicesWhenIdle();
}
void start();
