// Vite side of scripts/make-page-fonts.py: builds the page's two font files before the build reads
// them, and asks the browser for both while the document's head is parsed.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';

const script = fileURLToPath(new URL('./make-page-fonts.py', import.meta.url));

// Debian's fontTools is installed for the system interpreter, which a user's own python3 may hide.
function makeFonts() {
  const failures: string[] = [];
  for (const python of [process.env.PYTHON ?? 'python3', '/usr/bin/python3']) {
    try {
      execFileSync(python, [script], { stdio: ['ignore', 'inherit', 'pipe'] });
      return;
    } catch (error) {
      failures.push(`${python}: ${String((error as { stderr?: Buffer }).stderr ?? error).trim().split('\n').pop()}`);
    }
  }
  throw new Error(`ページのフォントを作れませんでした (python3-fonttools が必要です)\n${failures.join('\n')}`);
}

export function pageFonts(): Plugin {
  return {
    name: 'vespera-page-fonts',
    buildStart() {
      if (!process.env.VITEST) makeFonts();
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, context) {
        if (!html.includes('type="module"')) return [];  // a page without the program's script
        const fonts = Object.keys(context.bundle ?? {}).filter((file) => /-page-[\w-]+\.woff2$/.test(file));
        return fonts.map((file) => ({
          tag: 'link',
          attrs: { rel: 'preload', as: 'font', type: 'font/woff2', crossorigin: '', href: `/${file}` },
          injectTo: 'head-prepend' as const,
        }));
      },
    },
  };
}
