// CSV as spreadsheets write and read it: quoted fields may hold commas, quotes and line breaks.

/** Quotes a value only when it holds a double quote, a comma, CR or LF; inner quotes are doubled. */
export function csvQuote(value: string): string {
  return /[",\r\n]/u.test(value) ? `"${value.replace(/"/gu, '""')}"` : value;
}

// A cell a spreadsheet would run as a formula. Leading apostrophes count too, so that a value that
// really starts with an apostrophe is guarded as well and the round trip stays exact.
const RUNNABLE = /^'*[=+\-@\t\r]/u;

/** The value as a spreadsheet may safely open it: runnable cells get one leading apostrophe. */
export function guardCell(value: string): string {
  return RUNNABLE.test(value) ? `'${value}` : value;
}

/** Undoes `guardCell`: removes exactly the apostrophe it added and nothing else. */
export function unguardCell(value: string): string {
  return value.startsWith("'") && RUNNABLE.test(value.slice(1)) ? value.slice(1) : value;
}

/** Rows of cells; quotes may open anywhere in a field, and rows whose cells are all blank are dropped. */
export function parseCsv(text: string): string[][] {
  const source = text.startsWith('\uFEFF') ? text.slice(1) : text;
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = '';
  let quoted = false;
  let started = false; // something of the current row has been read
  const endCell = () => {
    row.push(cell);
    cell = '';
  };
  const endRow = () => {
    endCell();
    rows.push(row);
    row = [];
    started = false;
  };
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    if (quoted) {
      if (c === '"') {
        if (source[i + 1] === '"') {
          cell += '"';
          i++;
        } else quoted = false;
      } else cell += c;
      continue;
    }
    started = true;
    if (c === '"') quoted = true;
    else if (c === ',') endCell();
    else if (c === '\r' || c === '\n') {
      if (c === '\r' && source[i + 1] === '\n') i++;
      endRow();
    } else cell += c;
  }
  if (started) endRow();
  return rows.filter((cells) => cells.some((value) => value.trim() !== ''));
}

/** Rows joined with CR LF, no line break after the last; every cell guarded and quoted. */
export function csvText(rows: readonly (readonly string[])[]): string {
  return rows.map((cells) => cells.map((value) => csvQuote(guardCell(value))).join(',')).join('\r\n');
}
