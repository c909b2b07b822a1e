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
