// The printed report's own stylesheet, written into the report element so it exists whenever the
// report does. The web engine decides where sheets break; each unusual rule below answers a way
// that engine went wrong on real reports (white borders, blank sheets, text at the paper's edge).
// Colours are plain hex: the host's engine predates the palette functions of the screen styles.

const PAPER = '#fdfbf7';
const INK = '#1e293b';
const AMBER = '#b45309';
const AMBER_LIGHT = '#d97706';
const HAIRLINE = '#cbd5e1';
const HEAD_TINT = '#f5f1e8';
const ROSE_TINT = '#fff1f2';
const ROSE = '#be123c';

const base = `
.print-report { font-family: "Noto Serif JP", "Hiragino Mincho ProN", "Yu Mincho", serif; color: ${INK}; background: ${PAPER}; --drawing-bg: ${PAPER}; }
.print-report * { box-sizing: border-box; }
.print-page { position: relative; padding: 12mm 20.5mm 18mm; background: ${PAPER}; font-size: 11px; line-height: 1.7; }
.print-page .r-content { width: 100%; max-width: 184mm; margin: 0 auto; }
.page-frame-deco { position: absolute; left: 0; top: 0; width: 100%; height: 100%; pointer-events: none; }
.page-frame-deco .r-corner { position: absolute; width: 8mm; height: 8mm; border: 0 solid ${AMBER_LIGHT}; opacity: .7; }
.page-frame-deco .r-tl { left: 2.5mm; top: 2.5mm; border-left-width: 1px; border-top-width: 1px; }
.page-frame-deco .r-tr { right: 2.5mm; top: 2.5mm; border-right-width: 1px; border-top-width: 1px; }
.page-frame-deco .r-bl { left: 2.5mm; bottom: 2.5mm; border-left-width: 1px; border-bottom-width: 1px; }
.page-frame-deco .r-br { right: 2.5mm; bottom: 2.5mm; border-right-width: 1px; border-bottom-width: 1px; }
.page-frame-deco .r-star { position: absolute; font-size: 6px; color: ${AMBER_LIGHT}; line-height: 1; }
.page-frame-deco .r-tl .r-star { left: 1.6mm; top: 1.4mm; }
.page-frame-deco .r-tr .r-star { right: 1.6mm; top: 1.4mm; }
.page-frame-deco .r-bl .r-star { left: 1.6mm; bottom: 1.4mm; }
.page-frame-deco .r-br .r-star { right: 1.6mm; bottom: 1.4mm; }
.r-leaf { text-align: right; font-size: 9px; letter-spacing: .35em; color: ${AMBER}; margin-bottom: 5mm; }
.r-header { display: flex; justify-content: space-between; align-items: flex-end; margin-bottom: 4mm; }
.r-brand { font-size: 9px; color: ${AMBER}; letter-spacing: .5em; }
.r-doc-title { font-size: 22px; letter-spacing: .3em; margin-top: 1mm; }
.r-header .r-leaf { margin-bottom: 0; }
.r-section-title { display: flex; align-items: center; gap: 3mm; margin: 5mm 0 3mm; font-size: 13px; letter-spacing: .4em; }
.r-section-title::before, .r-section-title::after { content: ""; flex: 1; height: 1px; background: ${HAIRLINE}; }
.r-section-title .r-mark { color: ${AMBER_LIGHT}; font-size: 9px; letter-spacing: 0; }
.r-chapter-title { text-align: center; font-size: 16px; letter-spacing: .5em; margin: 2mm 0 7mm; }
.r-chapter-title .r-mark { color: ${AMBER_LIGHT}; font-size: 11px; letter-spacing: 0; margin: 0 3mm; }
.r-divider { display: flex; align-items: center; justify-content: center; gap: 3mm; margin: 4mm 0; color: ${AMBER_LIGHT}; font-size: 9px; }
.r-divider::before, .r-divider::after { content: ""; width: 52mm; height: 1px; background: ${HAIRLINE}; }
.page-foot { text-align: center; font-size: 9px; letter-spacing: .6em; color: ${AMBER}; margin-top: auto; padding-top: 4mm; }
.r-closing { margin-top: 8mm; text-align: center; font-size: 9px; color: #64748b; line-height: 1.9; }
.r-closing .r-closing-mark { color: ${AMBER}; letter-spacing: .3em; }
.r-muted { color: #64748b; }
.r-small { font-size: 9px; }
.r-caption { font-size: 9px; color: #64748b; text-align: center; margin-top: 2mm; }
.r-accent { color: ${AMBER}; }
.r-rose { color: ${ROSE}; }
.r-bold { font-weight: 700; }
.r-facts { display: flex; flex-wrap: wrap; gap: 1.5mm 7mm; font-size: 11px; }
.r-facts b { font-weight: 400; color: #64748b; }
.r-table { width: 100%; border-collapse: collapse; font-size: 10px; }
.r-table th, .r-table td { border: 1px solid ${HAIRLINE}; padding: 1.2mm 1.5mm; text-align: center; vertical-align: middle; }
.r-table thead th, .r-table th.r-head { background: ${HEAD_TINT}; font-weight: 400; color: #475569; }
.r-table tr.r-void td, .r-table tr.r-void th, .r-table td.r-void { background: ${ROSE_TINT}; }
.r-big { font-size: 20px; line-height: 1.2; }
.r-note { font-size: 8.5px; color: #64748b; }
.r-dark { background: ${INK} !important; color: #f8fafc !important; font-weight: 700; }
.r-amber { background: #fef3c7 !important; }
.r-boxes { display: flex; gap: 3mm; }
.r-box { flex: 1; border: 1px solid ${HAIRLINE}; padding: 2.5mm 3mm; background: #ffffff; }
.r-box.r-box-accent { border-color: ${AMBER_LIGHT}; }
.r-box.r-box-tint { background: ${HEAD_TINT}; }
.r-box .r-box-label { font-size: 9px; color: #64748b; letter-spacing: .1em; }
.r-box .r-box-value { font-size: 16px; margin-top: .5mm; }
.r-pattern { border: 1px solid ${AMBER_LIGHT}; border-left-width: 3px; padding: 2mm 3mm; margin-bottom: 2mm; background: #fffbeb; }
.r-pattern.r-kyoku { border-color: #7c3aed; background: #f5f3ff; }
.r-chip { display: inline-block; border: 1px solid currentColor; border-radius: 999px; padding: 0 2mm; font-size: 8.5px; margin-right: 2mm; }
.r-star-grid { display: grid; grid-template-columns: repeat(3, 1fr); gap: 1.5mm; max-width: 118mm; margin: 0 auto; }
.r-star-cell { border: 1px solid ${HAIRLINE}; padding: 1.8mm 1mm; text-align: center; min-height: 13mm; background: #ffffff; }
.r-star-cell.r-empty { border-color: transparent; background: transparent; }
.r-star-cell .r-star-label { font-size: 8px; color: #64748b; }
.r-star-cell .r-star-name { font-size: 14px; margin-top: .5mm; }
.r-star-cell.r-center { background: ${INK}; color: #f8fafc; }
.r-star-cell.r-center .r-star-label { color: #cbd5e1; }
.avoid-break, .custom-section { margin-bottom: 6mm; }
.r-text-section p, .fortune-module p { text-indent: 1em; margin: 0; }
.title-row { display: flex; align-items: center; gap: 2mm; margin-bottom: 2mm; }
.title-row .r-mark { color: ${AMBER_LIGHT}; font-size: 10px; }
.title-row .r-title { font-size: 13px; letter-spacing: .3em; white-space: nowrap; }
.title-rule { flex: 1; height: 1px; background: linear-gradient(to right, ${AMBER_LIGHT}, rgba(217, 119, 6, 0)); }
.r-dense p { font-size: 10px; line-height: 1.75; letter-spacing: normal; margin-bottom: 1.5mm; }
.r-medium p { font-size: 11px; line-height: 1.9; letter-spacing: .04em; margin-bottom: 2.5mm; }
.r-loose p { font-size: 12px; line-height: 2.05; letter-spacing: .04em; margin-bottom: 3.5mm; }
.r-dense .avoid-break, .r-dense .custom-section, .r-medium .avoid-break, .r-medium .custom-section { margin-bottom: 4mm; }
.r-loose .avoid-break, .r-loose .custom-section { margin-bottom: 7mm; }
.fortune-module { margin-bottom: 6mm; }
.fortune-module p { font-size: 12.5px; line-height: 2.2; letter-spacing: .04em; margin-bottom: 2mm; }
.fortune-module .r-basis { font-size: 9px; color: ${AMBER}; margin-bottom: 1.5mm; }
.graphs-container { display: flex; gap: 6mm; align-items: flex-start; }
.graph-wrapper { text-align: center; }
.graph-wrapper svg { display: block; margin: 0 auto; max-width: 100%; height: auto; }
.r-legend { display: flex; flex-wrap: wrap; justify-content: center; gap: 1mm 3mm; font-size: 9px; margin-top: 2mm; }
.r-swatch { display: inline-block; width: 2.5mm; height: 2.5mm; border-radius: 50%; margin-right: 1mm; vertical-align: middle; }
.uchuban-metrics { display: grid; grid-template-columns: repeat(4, 1fr); gap: 3mm; max-width: 150mm; margin: 8mm auto 0; clear: both; }
.r-two-col { display: flex; gap: 4mm; align-items: flex-start; }
.r-two-col > * { flex: 1; }
.r-tiny { font-size: 7.5px; }
.r-tiny th, .r-tiny td { padding: .45mm .8mm; }
.r-nine { font-size: 9px; }
.r-calendar { table-layout: fixed; font-size: 8px; }
.r-calendar td { vertical-align: top; text-align: left; height: 19mm; padding: 1mm; }
.r-calendar td.r-outside { opacity: .3; }
.r-calendar .r-daynum { font-weight: 700; font-size: 10px; margin-right: 1mm; }
.r-figure-max-104 { max-width: 104mm; margin: 0 auto; }
.r-figure-max-92 { max-width: 92mm; margin: 0 auto; }
.r-sheets { width: 100%; border-collapse: collapse; }
.r-sheets > thead > tr > td, .r-sheets > tfoot > tr > td, .r-sheets > tbody > tr > td { padding: 0; border: 0; }
`;

// Paper, breaks and padding. Every rule applies to print only.
const print = `
@page { size: A4 portrait; margin: 0; }
html, body { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
html.print-report-host, html.print-report-host body { background: ${PAPER} !important; }
#print-report-root.print-report { display: block !important; }
.print-report, .print-report .r-pages, .print-report .graphs-container, .print-report .print-page {
  overflow: visible; height: auto; max-height: none; min-height: 0; position: relative;
}
html, body, #root, #root > div, main { background: transparent !important; display: block !important; overflow: visible !important; height: auto !important; min-height: 0 !important; max-height: none !important; margin: 0 !important; padding: 0 !important; transform: none !important; filter: none !important; contain: none !important; }
.print-page { break-after: auto; page-break-after: auto; }
.page-break-before { break-before: page; page-break-before: always; }
.graph-wrapper { display: block; margin: 0 auto 24px; break-inside: avoid; page-break-inside: avoid; }
.graph-wrapper svg { display: block; margin: 0 auto; max-width: 100%; height: auto; }
.uchuban-wrapper svg { max-width: 85%; }
.avoid-break, .heading-keep, .r-box, .r-star-cell, .r-boxes, .r-pattern { break-inside: avoid; page-break-inside: avoid; }
.custom-section, .fortune-module { break-inside: auto; page-break-inside: auto; }
.print-report p { orphans: 3; widows: 3; }
.print-report h1, .print-report h2, .print-report h3, .print-report h4 { break-after: avoid; page-break-after: avoid; break-inside: avoid; page-break-inside: avoid; }
.r-table tr { break-inside: avoid; page-break-inside: avoid; }
.r-table thead { display: table-row-group; break-inside: avoid; page-break-inside: avoid; }
.print-report *:not(.print-fit):not(.print-page) { overflow: visible; }
.print-fit { max-height: 245mm; overflow: hidden; }

/* Fixed pages fill one sheet with the footer at the bottom. 270 mm rather than the full 297: a
   page exactly as tall as the sheet spills a sliver onto a stray extra sheet. */
.print-report .fixed-page { display: flex; flex-direction: column; min-height: 270mm; break-inside: avoid; page-break-inside: avoid; }
.fixed-page > .page-foot { position: static; margin-top: auto; }
/* The corner frame belongs to the sheet, not to the shorter page box; it stays a little inside the
   sheet so it never spills onto the next one. */
.fixed-page > .page-frame-deco { height: 294.5mm; }

/* Flow pages run over as many sheets as their text needs. The engine repeats a table's header and
   footer groups on every sheet, so a one-cell table carries the top and bottom space of each
   sheet: without it text on a continuation sheet starts and ends at the paper's edge, where
   printers clip it. The body's first block is pulled up so the first sheet keeps the page padding. */
.print-report .flow-page { display: block; padding-top: 0; padding-bottom: 0; min-height: 256mm; }
.flow-page > .page-frame-deco { display: none; }
.r-sheets > thead { display: table-header-group; }
.r-sheets > tfoot { display: table-footer-group; }
.r-sheet-top { height: 20mm; }
.r-sheet-bottom { height: 14mm; }
.r-flow-body { margin-top: -8mm; }
.flow-page .page-foot { break-inside: avoid; page-break-inside: avoid; margin-top: 6mm; }
/* Inside flow pages a long section may continue on the next sheet; kept whole, it left most of a
   sheet empty. Only a heading with its first paragraph stays together. */
.flow-page .avoid-break, .flow-page .custom-section, .flow-page .fortune-module, .flow-page .r-text-section { break-inside: auto; page-break-inside: auto; }
.flow-page .heading-keep { break-inside: avoid; page-break-inside: avoid; }
.flow-page .title-row { break-after: avoid; page-break-after: avoid; }
`;

/** The 宇宙盤's pillar colours on paper; a theme whose sheet is dark gives its own. */
export const BOARD_PAPER_COLORS = { year: AMBER, month: '#78350f', day: '#64748b' };

// Theme rules change colours only; sizes, breaks and padding stay as above.
export interface ThemeColours {
  id: string;
  hostClass: string;
  fill: string;
  gradient: string;
  text: string;
  secondary: string;
  muted: string;
  accent: string;
  cellBorder: string;
  frame: string;
  accentBorder: string;
  darkBg: string;
  darkBorder: string;
  darkText: string;
  voidBg: string;
  voidText: string;
  patternBg: string;
  headingRule: string;
  paragraphs?: string;
  /** The 宇宙盤's pillar colours, where those for paper would sink into the sheet. */
  board?: typeof BOARD_PAPER_COLORS;
}

function theme(t: ThemeColours): string {
  const at = `.print-report[data-theme="${t.id}"]`;
  return `
/* One sheet-high gradient repeated down the document: every report page starts a sheet, so each
   sheet, the unfilled rest of the last one included, gets the whole sky. Painted once, on the root
   only; a second layer on the body doubled the time to write the PDF. */
html.${t.hostClass} { background: ${t.gradient} 0 0 / 100% 297mm repeat-y ${t.fill} !important; }
html.${t.hostClass} body { background: transparent !important; }
${at} { -webkit-print-color-adjust: exact; print-color-adjust: exact; --drawing-bg: transparent; background: transparent; }
${at} .print-page { background: transparent; box-shadow: none; }
${at} p, ${at} span, ${at} div, ${at} dt, ${at} dd, ${at} td, ${at} th, ${at} article, ${at} li, ${at} h1, ${at} h2, ${at} h3, ${at} h4 { color: ${t.text}; }
${at} .r-muted, ${at} .r-note, ${at} .r-caption, ${at} .r-box-label, ${at} .r-star-label, ${at} .r-facts b, ${at} .r-closing { color: ${t.muted}; }
${at} .r-table thead th, ${at} .r-table th.r-head { color: ${t.secondary}; }
${at} .r-accent, ${at} .r-leaf, ${at} .page-foot, ${at} .r-mark, ${at} .r-brand, ${at} .r-basis, ${at} .r-closing-mark, ${at} .page-frame-deco .r-star, ${at} .r-divider { color: ${t.accent}; }
${at} * { border-color: transparent; box-shadow: none; }
${at} .r-table th, ${at} .r-table td { border-color: ${t.cellBorder}; }
${at} .r-box, ${at} .r-star-cell:not(.r-empty) { border-color: ${t.frame}; }
${at} .r-box.r-box-accent, ${at} .r-pattern, ${at} .page-frame-deco .r-corner { border-color: ${t.accentBorder}; }
${at} .r-section-title::before, ${at} .r-section-title::after, ${at} .r-divider::before, ${at} .r-divider::after { background: ${t.frame}; }
${at} .title-rule { background: ${t.headingRule}; }
${at} .r-box, ${at} .r-box.r-box-tint, ${at} .r-star-cell, ${at} .r-pattern, ${at} .r-pattern.r-kyoku, ${at} .r-table thead th, ${at} .r-table th.r-head { background: transparent; }
${at} svg circle[fill="#ffffff"], ${at} svg rect[fill="#ffffff"], ${at} svg ellipse[fill="#ffffff"] { fill: transparent; }
${at} .r-dark, ${at} .r-star-cell.r-center { background: ${t.darkBg} !important; border-color: ${t.darkBorder} !important; color: ${t.darkText} !important; }
${at} .r-star-cell.r-center * { color: ${t.darkText}; }
${at} .r-table tr.r-void td, ${at} .r-table tr.r-void th, ${at} .r-table td.r-void { background: ${t.voidBg}; }
${at} .r-rose, ${at} .r-rose * { color: ${t.voidText}; }
${at} .r-amber, ${at} .r-pattern { background: ${t.patternBg} !important; }
${at} .r-chapter-title, ${at} .r-doc-title { letter-spacing: .45em; font-weight: 500; }
${at} .r-section-title, ${at} .title-row .r-title { letter-spacing: .38em; }
${t.paragraphs ? `${at} .flow-page p { color: ${t.paragraphs}; }` : ''}
${t.board ? `${at} { --board-year: ${t.board.year}; --board-month: ${t.board.month}; --board-day: ${t.board.day}; }` : ''}
`;
}

export const REPORT_THEMES: ThemeColours[] = [
  {
    id: 'mystic-purple',
    hostClass: 'pdf-theme-mystic',
    fill: '#0a102d',
    gradient: 'linear-gradient(180deg, #0a102d 0%, #1e2450 26%, #39417c 50%, #1e2450 74%, #0a102d 100%)',
    text: '#f9fafb',
    secondary: 'rgba(255, 255, 255, 0.92)',
    muted: 'rgba(255, 255, 255, 0.7)',
    accent: '#ebca8c',
    cellBorder: 'rgba(255, 255, 255, 0.14)',
    frame: 'rgba(255, 255, 255, 0.22)',
    accentBorder: 'rgba(235, 202, 140, 0.5)',
    darkBg: 'rgba(255, 255, 255, 0.08)',
    darkBorder: 'rgba(235, 202, 140, 0.4)',
    darkText: '#fdf7ea',
    voidBg: 'rgba(244, 63, 94, 0.28)',
    voidText: '#fda4af',
    patternBg: 'rgba(235, 202, 140, 0.24)',
    headingRule:
      'linear-gradient(to right, rgba(235, 202, 140, 0.65) 0%, rgba(235, 202, 140, 0.35) 55%, rgba(235, 202, 140, 0) 100%)',
    board: { year: '#fbbf24', month: '#fde68a', day: '#cbd5e1' },
  },
  {
    id: 'romantic-pink',
    hostClass: 'pdf-theme-pink',
    fill: '#f9dfe8',
    gradient: 'linear-gradient(180deg, #f9dfe8 0%, #fcecf2 26%, #fefbfc 50%, #fcecf2 74%, #f9dfe8 100%)',
    text: '#3b2e3a',
    secondary: 'rgba(59, 46, 58, 0.92)',
    muted: 'rgba(59, 46, 58, 0.68)',
    accent: '#9d4870',
    cellBorder: 'rgba(59, 46, 58, 0.3)',
    frame: 'rgba(157, 72, 112, 0.42)',
    accentBorder: 'rgba(157, 72, 112, 0.55)',
    darkBg: 'rgba(255, 255, 255, 0.5)',
    darkBorder: 'rgba(157, 72, 112, 0.55)',
    darkText: '#7c2a4e',
    voidBg: 'rgba(244, 63, 94, 0.16)',
    voidText: '#be123c',
    patternBg: 'rgba(222, 168, 150, 0.3)',
    headingRule:
      'linear-gradient(to right, rgba(157, 72, 112, 0.6) 0%, rgba(157, 72, 112, 0.32) 55%, rgba(157, 72, 112, 0) 100%)',
    paragraphs: '#6e2433',
  },
];

const themes = REPORT_THEMES.map(theme).join('');

/** Everything but the screen rule is print-only; on screen the report is not laid out at all. */
export const REPORT_STYLESHEET = `
@media screen { #print-report-root { display: none !important; } }
@media print {
${base}
${print}
${themes}
}
`;
