// Which table row shows which client. A drawn row is a slot: a client still drawn after a scroll or
// a sort keeps its slot, and a client coming into view takes a slot another client left, so the row's
// elements are reused with new text instead of being built, styled and laid out anew.

/**
 * The slot of each drawn client by id. Slots are 0 … ids.length − 1 plus any kept slot above that.
 * `keeps` says which clients may keep their slot (all by default). When the list itself changes (a
 * search, a sort) only the held rows should: a client keeping its slot at another position moves its
 * row in the document, which costs more than giving the row in place another client's text.
 */
export function assignSlots(previous: ReadonlyMap<string, number>, ids: readonly string[], keeps?: (id: string) => boolean): Map<string, number> {
  const slots = new Map<string, number>();
  const taken = new Set<number>();
  for (const id of ids) {
    const slot = keeps === undefined || keeps(id) ? previous.get(id) : undefined;
    if (slot !== undefined && !slots.has(id)) {
      slots.set(id, slot);
      taken.add(slot);
    }
  }
  // Freed slots go to the newcomers in drawing order, so that after a jump every row keeps its place
  // in the document and only its text changes.
  let free = 0;
  for (const id of ids) {
    if (slots.has(id)) continue;
    while (taken.has(free)) free++;
    slots.set(id, free);
    taken.add(free);
  }
  return slots;
}

/** A run of drawn rows or the empty height standing for rows not drawn. */
export type RowRun = { kind: 'rows'; first: number; end: number } | { kind: 'gap'; height: number };

/**
 * The rows to draw: the window first … end − 1 and the held rows (a row with the focus or an open
 * editor), each where it belongs, with gaps of the rows between. `held` are row positions; those
 * outside 0 … n − 1 are ignored. Always starts and ends with a gap (maybe empty), so the spacers
 * above and below the rows keep their elements.
 */
export function rowRuns(first: number, end: number, held: readonly number[], n: number, rowHeight: number): RowRun[] {
  const extra = [...new Set(held)].filter((i) => i >= 0 && i < n && (i < first || i >= end)).sort((a, b) => a - b);
  const spans: [number, number][] = [];
  for (const i of extra.filter((i) => i < first)) spans.push([i, i + 1]);
  if (end > first) spans.push([first, end]);
  for (const i of extra.filter((i) => i >= end)) spans.push([i, i + 1]);
  const runs: RowRun[] = [{ kind: 'gap', height: (spans.length > 0 ? spans[0][0] : 0) * rowHeight }];
  let at = spans.length > 0 ? spans[0][0] : 0;
  for (const [a, b] of spans) {
    if (a > at) runs.push({ kind: 'gap', height: (a - at) * rowHeight });
    runs.push({ kind: 'rows', first: a, end: b });
    at = b;
  }
  runs.push({ kind: 'gap', height: (n - at) * rowHeight });
  return runs;
}
