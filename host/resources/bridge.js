// window.__VESPERA_HOST__.invoke(cmd, args, onEvent) → Promise; a failed command rejects with its
// message text. Present from the first script on, so the page can tell it runs in the desktop host.
// `supportEmail` is the build's support address; the host writes the settings object in at the end.
(function (settings) {
  'use strict';
  if (window.__VESPERA_HOST__ || typeof qt === 'undefined' || !qt.webChannelTransport) return;

  let nextId = 1;
  const pending = new Map();
  const ready = new Promise(function (resolve) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      const host = channel.objects.vespera;
      host.replied.connect(function (id, ok, payload) {
        const call = pending.get(id);
        if (!call) return;
        pending.delete(id);
        if (!ok) {
          call.reject(payload);
          return;
        }
        try {
          call.resolve(JSON.parse(payload));
        } catch (error) {
          call.reject(String(error));
        }
      });
      host.progressed.connect(function (id, eventJson) {
        const call = pending.get(id);
        if (call && typeof call.onEvent === 'function') call.onEvent(JSON.parse(eventJson));
      });
      resolve(host);
    });
  });

  function invoke(cmd, args, onEvent) {
    return ready.then(function (host) {
      return new Promise(function (resolve, reject) {
        const id = nextId++;
        pending.set(id, { resolve: resolve, reject: reject, onEvent: onEvent });
        host.invoke(id, String(cmd), JSON.stringify(args === undefined ? {} : args));
      });
    });
  }

  Object.defineProperty(window, '__VESPERA_HOST__', {
    value: Object.freeze({ invoke: invoke, supportEmail: settings.supportEmail }),
    writable: false,
    configurable: false,
  });
})(__VESPERA_HOST_SETTINGS__);
