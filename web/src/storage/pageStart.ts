// Read once when the page's first script runs, so the year rows do not shift while the page is open.
export const PAGE_START_YEAR = new Date().getFullYear();
