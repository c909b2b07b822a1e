import '@fontsource/noto-sans-jp/400.css';
import '@fontsource/noto-serif-jp/400.css';
import './styles.css';
import '../storage/pageStart';
import { createRoot } from 'react-dom/client';
import { App } from './App';

// The engine is the page's largest module and the reading-text gate waits for it: start loading it
// now, while React mounts, instead of when the gate first renders. A failure is the gate's to report.
void import('../engine').then((engine) => engine.loadEngine()).catch(() => undefined);

const root = document.getElementById('root');
if (root) createRoot(root).render(<App />);
