// Types for the generated engine module, which ships none of its own.
declare module '*/vespera-engine.mjs' {
  interface EngineOptions {
    wasmBinary?: Uint8Array;
    /** Instantiates an already compiled module; answers through `receive`. */
    instantiateWasm?: (
      imports: WebAssembly.Imports,
      receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ) => object;
  }
  const createVesperaEngine: (options?: EngineOptions) => Promise<unknown>;
  export default createVesperaEngine;
}
