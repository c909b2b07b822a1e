// The generated module has no types of its own.
declare module './wasm/vespera-engine.mjs' {
  const createVesperaEngine: () => Promise<unknown>;
  export default createVesperaEngine;
}
