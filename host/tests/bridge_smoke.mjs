// The real host offscreen: the embedded page calls the host through the bridge and gets answers.
// Usage: node --experimental-websocket bridge_smoke.mjs path/to/vespera [page texts;…] [support address]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const home = mkdtempSync(join(tmpdir(), 'vespera-smoke-'));
const port = 9300 + Math.floor(Math.random() * 300);
const child = spawn(process.argv[2], ['--remote-debugging-port', String(port)], {
  env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', QTWEBENGINE_DISABLE_SANDBOX: '1', XDG_DATA_HOME: home },
  stdio: 'ignore',
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const exited = new Promise((r) => child.once('exit', r));
// The host writes its profile while it shuts down: remove the folder only once it has gone.
async function finish(status) {
  child.kill('SIGTERM');
  await exited;
  rmSync(home, { recursive: true, force: true });
  process.exit(status);
}
const fail = (message) => {
  console.error(`bridge smoke: ${message}`);
  return finish(1);
};
setTimeout(() => fail('timed out'), 90_000).unref();

let url;
while (!url) {
  try {
    const targets = await (await fetch(`http://127.0.0.1:${port}/json`)).json();
    url = targets.find((t) => t.type === 'page' && t.url.startsWith('vespera://'))?.webSocketDebuggerUrl;
  } catch {}
  if (!url) await sleep(50);
}
const ws = new WebSocket(url);
await new Promise((r) => (ws.onopen = r));
let id = 0;
const evaluate = (expression) =>
  new Promise((done) => {
    const n = ++id;
    ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id === n) done(msg.result?.result?.value);
    };
    ws.send(JSON.stringify({ id: n, method: 'Runtime.evaluate', params: { expression, awaitPromise: true, returnByValue: true } }));
  });

while ((await evaluate("document.documentElement?.dataset.vesperaReady === 'true'")) !== true) await sleep(20);
const answers = await evaluate(`(async () => {
  const host = window.__VESPERA_HOST__;
  const version = await host.invoke('plugin:app|version');
  const vault = JSON.parse(await host.invoke('load_text_vault'));
  const refused = await host.invoke('plugin:sql|load', { db: 'sqlite:../outside.db' }).then(() => 'accepted', (e) => e);
  return { version, hasTexts: typeof vault.interpretation === 'object', refused, page: document.body.innerText,
           supportEmail: host.supportEmail };
})()`);
ws.close();
if (answers?.version !== '0.1.0') await fail(`version answer ${JSON.stringify(answers?.version)}`);
if (!answers.hasTexts) await fail('the vault did not decrypt into the reading texts');
if (typeof answers.refused !== 'string' || !answers.refused.startsWith('データベースの指定が不正です'))
  await fail(`a database outside the data folder was not refused: ${answers.refused}`);
if (process.argv[4] !== undefined && answers.supportEmail !== process.argv[4])
  await fail(`the page was handed the support address ${JSON.stringify(answers.supportEmail)}, not the build's`);
for (const expected of (process.argv[3] ?? '').split(';').filter(Boolean))
  if (!answers.page.includes(expected)) await fail(`the page does not show ${expected}`);
console.log(`bridge smoke: version ${answers.version}, reading texts decrypted, foreign database refused`);
await finish(0);
