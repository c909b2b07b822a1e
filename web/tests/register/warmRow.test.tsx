import { describe, expect, it } from 'vitest';
import { warmTableRow } from '../../src/views/register/RegisterTable';
import { record } from '../storage/records';

describe('the hidden warm-up row', () => {
  it('draws the client row and leaves the page as it was', () => {
    document.body.innerHTML = '<main>名簿</main>';
    const seen: string[] = [];
    const observer = new MutationObserver((changes) => {
      for (const change of changes) for (const node of change.addedNodes) seen.push((node as HTMLElement).textContent ?? '');
    });
    observer.observe(document.body, { childList: true, subtree: true });
    warmTableRow(record('a', { name: '山田 花子', memo: '転職の相談', kanteiDates: ['2024-05-01'] }), 'takao-standard');
    observer.takeRecords().forEach((change) => change.addedNodes.forEach((node) => seen.push((node as HTMLElement).textContent ?? '')));
    observer.disconnect();
    expect(seen.join('')).toContain('山田 花子');
    expect(seen.join('')).toContain('転職の相談');
    expect(document.body.innerHTML).toBe('<main>名簿</main>');
  });
});
