// Types for the generated engine module, which ships none of its own.
declare module '*/vespera-engine.mjs' {
  const createVesperaEngine: () => Promise<unknown>;
  export default createVesperaEngine;
}
