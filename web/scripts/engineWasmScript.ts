// The document's first script: a worker reads the engine's WebAssembly and compiles it, and hands
// the compiled module to the page (src/engine/module.ts takes it from `window.__vesperaEngineWasm`).
// Read by the page itself, the file came in only as fast as the page's busy main thread took each
// part of it from the host, which made it the last thing the first chart waited for.
export function engineWasmScript(wasmUrl: string): string {
  const worker = `onmessage = (m) => {
  const request = new XMLHttpRequest();
  request.open('GET', m.data);
  request.responseType = 'arraybuffer';
  request.onload = () => request.status === 200
    ? WebAssembly.compile(request.response).then((module) => postMessage(module), (e) => postMessage(String(e)))
    : postMessage(m.data + ': ' + request.status);
  request.onerror = () => postMessage(m.data + ' を読み込めません');
  request.send();
};`;
  return `(() => {
  const url = ${JSON.stringify(wasmUrl)};
  let module;
  try {
    const source = URL.createObjectURL(new Blob([${JSON.stringify(worker)}], { type: 'text/javascript' }));
    const worker = new Worker(source);
    module = new Promise((resolve, reject) => {
      worker.onmessage = (m) => {
        worker.terminate();
        URL.revokeObjectURL(source);
        m.data instanceof WebAssembly.Module ? resolve(m.data) : reject(new Error(String(m.data)));
      };
      worker.onerror = () => reject(new Error('worker'));
    });
    worker.postMessage(new URL(url, location.href).href);
  } catch (error) {
    module = Promise.reject(error);
  }
  module.catch(() => undefined);
  window.__vesperaEngineWasm = { url, module };
})();`;
}
