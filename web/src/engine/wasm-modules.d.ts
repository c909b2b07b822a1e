// Types for the generated engine module, which ships none of its own.
declare module '*/vespera-engine.mjs' {
  const createVesperaEngine: (options?: { wasmBinary?: Uint8Array }) => Promise<unknown>;
  export default createVesperaEngine;
}
