// Vite side of scripts/make-page-fonts.py: builds the page's two font files before the build reads
// them. The document asks for them, for the engine and for the workspace's module while its head
// is parsed, so they arrive beside the page script instead of after it.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { engineWasmScript } from './engineWasmScript';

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
        const files = Object.keys(context.bundle ?? {});
        const link = (attrs: Record<string, string>) => ({ tag: 'link', attrs, injectTo: 'head-prepend' as const });
        return [
          ...files
            .filter((file) => /-page-[\w-]+\.woff2$/.test(file))
            .map((file) => link({ rel: 'preload', as: 'font', type: 'font/woff2', crossorigin: '', href: `/${file}` })),
          // The engine's typed facade too: asked for only once the page script has run, it waited
          // behind whatever the host's main thread was doing then.
          ...files
            .filter((file) => /\/(vespera-engine|engine|Workspace)-[\w-]+\.js$/.test(file))
            .map((file) => link({ rel: 'modulepreload', crossorigin: '', href: `/${file}` })),
          ...files
            .filter((file) => /\/Workspace-[\w-]+\.css$/.test(file))
            .map((file) => link({ rel: 'preload', as: 'style', crossorigin: '', href: `/${file}` })),
          // Read and compiled off the page's main thread, from before the head is parsed.
          ...files
            .filter((file) => /\/vespera-engine-[\w-]+\.wasm$/.test(file))
            .map((file) => ({ tag: 'script', children: engineWasmScript(`/${file}`), injectTo: 'head-prepend' as const })),
        ];
      },
    },
  };
}
