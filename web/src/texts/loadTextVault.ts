// Fetches the decrypted reading texts from the host once per page and installs them in the engine.
import { HostError, invoke, isDesktop } from '../host/bridge';

export const BROWSER_MESSAGE = 'ブラウザ実行では鑑定文データを読み込めません（デスクトップアプリでご利用ください）。';
export const FORMAT_MESSAGE = '鑑定文データの形式が不正です。再インストールをお試しください。';
export const loadFailureMessage = (detail: string) => `鑑定文データの読み込みに失敗しました（${detail}）`;

export type VaultResult = { ok: true } | { ok: false; message: string };

// Page-wide and never reset: a gate that mounts again after a success skips the host.
let installed = false;

export function vaultInstalled(): boolean {
  return installed;
}

// The engine is a large module; it loads while the host decrypts the vault.
async function readyEngine() {
  const engine = await import('../engine');
  await engine.loadEngine();
  return engine;
}

// One request at a time: the page's first script and the gate may both ask while it is under way.
let inFlight: Promise<VaultResult> | null = null;

export function loadTextVault(): Promise<VaultResult> {
  if (installed) return Promise.resolve({ ok: true });
  inFlight ??= readAndInstall().finally(() => {
    inFlight = null;
  });
  return inFlight;
}

// The document's first script has asked for the texts already (index.html); the page's first read
// takes that answer, every later one (a retry) asks again.
function requestTexts(): Promise<string> {
  const early = (window as { __vesperaTextVault?: Promise<unknown> }).__vesperaTextVault;
  if (!early) return invoke<string>('load_text_vault');
  delete (window as { __vesperaTextVault?: Promise<unknown> }).__vesperaTextVault;
  return early.then(
    (text) => text as string,
    (failure: unknown) => {
      throw failure instanceof Error ? failure : new HostError(String(failure));
    },
  );
}

function syntaxFailure(text: string): string | null {
  try {
    JSON.parse(text);
    return null;
  } catch (failure) {
    return loadFailureMessage(failure instanceof Error ? failure.message : String(failure));
  }
}

async function readAndInstall(): Promise<VaultResult> {
  if (!isDesktop()) return { ok: false, message: BROWSER_MESSAGE };
  try {
    const [text, engine] = await Promise.all([
      requestTexts().then((text) => (performance.mark?.('vespera-vault-received'), text)),
      readyEngine(),
    ]);
    // The engine checks the document's shape and answers with the reader's message; the page
    // parses the text itself only to word a syntax error (a whole parse here cost ≈ 25 ms of start).
    const failure = engine.installTexts(text);
    if (failure) return { ok: false, message: syntaxFailure(text) ?? failure };
    installed = true;
    performance.mark?.('vespera-texts-installed');
    return { ok: true };
  } catch (failure) {
    return { ok: false, message: loadFailureMessage(failure instanceof Error ? failure.message : String(failure)) };
  }
}
