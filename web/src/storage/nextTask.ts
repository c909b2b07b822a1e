// Yielding to the page between steps of background work.
// A zero-delay timer is held back to 4 ms once timers nest, which over 400 steps would be most of the
// run; a message to the page's own channel lets input and drawing in just the same, without the wait.
let channel: MessagePort | null = null;
const waiting: (() => void)[] = [];
/** Resolves in a task of its own, as soon as the page has handled what was waiting. */
export function nextTask(): Promise<void> {
  return new Promise<void>((resolve) => {
    if (typeof MessageChannel !== 'function') {
      setTimeout(resolve, 0);
      return;
    }
    if (!channel) {
      const { port1, port2 } = new MessageChannel();
      port1.onmessage = () => waiting.shift()?.();
      (port1 as MessagePort & { unref?: () => void }).unref?.(); // lets a test process end
      channel = port2;
    }
    waiting.push(resolve);
    channel.postMessage(null);
  });
}
