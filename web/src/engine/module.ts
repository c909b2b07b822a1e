// The only place that touches the WebAssembly module: JSON in, JSON out, synchronously.
// Imported on demand so it is a file of its own, fetched beside the page script (the document
// preloads it, and compiles its WebAssembly file in a worker), rather than a megabyte of text
// inside that script.
const importEngine = () => import('./wasm/vespera-engine.mjs');

// The desktop host's page scheme answers XMLHttpRequest but not fetch(), which the module would use.
function readWithRequest(url: string): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', url);
    request.responseType = 'arraybuffer';
    request.onload = () => (request.status === 200 ? resolve(request.response) : reject(new Error(`${url}: ${request.status}`)));
    request.onerror = () => reject(new Error(`${url} を読み込めません`));
    request.send();
  });
}

/** What the document's first script leaves: the file's address and its module compiled by a worker. */
interface EarlyWasm {
  url: string;
  module: Promise<WebAssembly.Module>;
}

type CreateEngine = (typeof import('./wasm/vespera-engine.mjs'))['default'];

// The bytes of the WebAssembly file. Under Node (tests, the bench) there is no fetch for local files
// either, so they are read here.
async function wasmBytes(early: EarlyWasm | undefined): Promise<Uint8Array | undefined> {
  if (typeof process === 'undefined' || !process.versions?.node) {
    return early ? new Uint8Array(await readWithRequest(early.url)) : undefined;
  }
  // Names in variables: the page's bundler must neither pack Node's module nor this file again.
  const [fs, file] = ['node:fs/promises', './wasm/vespera-engine.wasm'];
  const { readFile } = (await import(/* @vite-ignore */ fs)) as typeof import('node:fs/promises');
  return readFile(new URL(file, import.meta.url));
}

// In the page the module is the one the document's worker compiled; if that failed, the page reads
// the file itself and the module compiles it.
async function createEngine(create: CreateEngine): Promise<unknown> {
  const early = typeof window === 'undefined' ? undefined : (window as { __vesperaEngineWasm?: EarlyWasm }).__vesperaEngineWasm;
  const compiled = await early?.module.catch(() => undefined);
  if (!compiled) {
    const wasmBinary = await wasmBytes(early);
    return create(wasmBinary ? { wasmBinary } : {});
  }
  return new Promise((resolve, reject) => {
    create({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

interface EngineModule {
  _vespera_call(pointer: number): number;
  _vespera_response_length(): number;
  /** The module's memory as bytes; replaced whenever the memory grows, so read it after each call. */
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  UTF8ToString(pointer: number): string;
}

let engine: EngineModule | null = null;
let loading: Promise<void> | null = null;

/** Instantiates the engine once; every other function needs it loaded. */
export function loadEngine(): Promise<void> {
  if (!loading) {
    loading = importEngine().then(async ({ default: createVesperaEngine }) => {
      engine = (await createEngine(createVesperaEngine)) as EngineModule;
      performance.mark?.('vespera-engine-loaded');
    });
  }
  return loading;
}

export function engineLoaded(): boolean {
  return engine !== null;
}

export class EngineError extends Error {}

const decoder = new TextDecoder();
const encoder = new TextEncoder();

/** Runs one engine command; a failed command throws EngineError with the reader-facing message. */
export function call<T>(cmd: string, args: Record<string, unknown> = {}): T {
  return callWithArgumentText<T>(cmd, JSON.stringify(args));
}

/** call() with the arguments object already written as JSON text, for large documents read as text. */
export function callWithArgumentText<T>(cmd: string, argsJson: string): T {
  if (!engine) throw new EngineError('計算エンジンが読み込まれていません');
  // Encoded by the browser rather than by the module's character-by-character loop, which took
  // about 50 ms of the page's start for the reading-text document. Large texts go through the
  // heap, never the stack.
  const bytes = encoder.encode(`{"cmd":${JSON.stringify(cmd)},"args":${argsJson}}`);
  const pointer = engine._malloc(bytes.length + 1);
  try {
    // Read the heap after malloc: growing the memory replaces it.
    engine.HEAPU8.set(bytes, pointer);
    engine.HEAPU8[pointer + bytes.length] = 0;
    const answer = engine._vespera_call(pointer);
    const text = decoder.decode(engine.HEAPU8.subarray(answer, answer + engine._vespera_response_length()));
    const response = JSON.parse(text) as { ok?: T; error?: string };
    if (response.error !== undefined) throw new EngineError(response.error);
    return response.ok as T;
  } finally {
    engine._free(pointer);
  }
}
