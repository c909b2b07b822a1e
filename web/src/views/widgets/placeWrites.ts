// Writes into the places of a frame React keeps, for views that fill in a new chart themselves
// (the 暦 grid, the 100年運 table): each write touches the page only when the value differs.

/** The element's leading text node, added empty when it has none. */
export function textIn(element: Element): Text {
  if (!(element.firstChild instanceof Text)) element.prepend(document.createTextNode(''));
  return element.firstChild as Text;
}

export function writeText(node: Text, data: string) {
  if (node.data !== data) node.data = data;
}

/** Sets the data mark (as "true") or takes it off. */
export function writeMark(element: Element, name: string, on: boolean) {
  if (element.hasAttribute(name) === on) return;
  if (on) element.setAttribute(name, 'true');
  else element.removeAttribute(name);
}

/** The places of a frame, found once and kept for as long as the frame lives. */
export function placesIn<Places>(
  known: WeakMap<HTMLElement, Places>,
  frame: HTMLElement,
  find: (frame: HTMLElement) => Places,
): Places {
  let places = known.get(frame);
  if (!places) known.set(frame, (places = find(frame)));
  return places;
}
