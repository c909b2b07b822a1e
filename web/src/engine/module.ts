// The only place that touches the WebAssembly module: JSON in, JSON out, synchronously.
// Imported on demand so its megabyte of inlined WebAssembly is a file of its own, fetched beside
// the page script (the document preloads it) instead of inside it.
const importEngine = () => import('./wasm/vespera-engine.mjs');

interface EngineModule {
  _vespera_call(pointer: number): number;
  _vespera_response_length(): number;
  /** The module's memory as bytes; replaced whenever the memory grows, so read it after each call. */
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  stringToUTF8(text: string, pointer: number, size: number): void;
  UTF8ToString(pointer: number): string;
  lengthBytesUTF8(text: string): number;
}

let engine: EngineModule | null = null;
let loading: Promise<void> | null = null;

/** Instantiates the engine once; every other function needs it loaded. */
export function loadEngine(): Promise<void> {
  if (!loading) {
    loading = importEngine().then(async ({ default: createVesperaEngine }) => {
      engine = (await createVesperaEngine()) as EngineModule;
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

/** Runs one engine command; a failed command throws EngineError with the reader-facing message. */
export function call<T>(cmd: string, args: Record<string, unknown> = {}): T {
  return callWithArgumentText<T>(cmd, JSON.stringify(args));
}

/** call() with the arguments object already written as JSON text, for large documents read as text. */
export function callWithArgumentText<T>(cmd: string, argsJson: string): T {
  if (!engine) throw new EngineError('計算エンジンが読み込まれていません');
  const request = `{"cmd":${JSON.stringify(cmd)},"args":${argsJson}}`;
  // Large texts (the reading-text document) go through the heap, never the stack.
  const size = engine.lengthBytesUTF8(request) + 1;
  const pointer = engine._malloc(size);
  try {
    engine.stringToUTF8(request, pointer, size);
    const answer = engine._vespera_call(pointer);
    const text = decoder.decode(engine.HEAPU8.subarray(answer, answer + engine._vespera_response_length()));
    const response = JSON.parse(text) as { ok?: T; error?: string };
    if (response.error !== undefined) throw new EngineError(response.error);
    return response.ok as T;
  } finally {
    engine._free(pointer);
  }
}
