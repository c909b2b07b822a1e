import { act, render } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installTexts } from '../../src/engine';
import { DeferredReadingReport, REPORT_BUILD_DELAY_MS } from '../../src/report/DeferredReadingReport';
import { endReportPrint, startReportPrint } from '../../src/report/reportStore';
import { DEFAULT_INPUT, DEFAULT_SCHOOL_ID, useChartStore } from '../../src/storage/chartStore';
import { SMALL_TEXTS } from '../fixtures';

beforeAll(() => {
  expect(installTexts(SMALL_TEXTS)).toBeNull();
});

const root = () => document.getElementById('print-report-root')!;
const pageCount = () => root().querySelectorAll('.print-page').length;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  endReportPrint();
  act(() => {
    useChartStore.getState().setSchool(DEFAULT_SCHOOL_ID);
    useChartStore.getState().setInput(DEFAULT_INPUT, null);
  });
});
afterEach(() => {
  endReportPrint();
  vi.useRealTimers();
});

describe('the report built after start-up', () => {
  it('is an out-of-date empty root at first, and is built once the start-up delay has passed', () => {
    render(<DeferredReadingReport />);
    expect(root().dataset.reportCurrent).toBe('false');
    expect(pageCount()).toBe(0);
    act(() => vi.advanceTimersByTime(REPORT_BUILD_DELAY_MS - 1));
    expect(pageCount()).toBe(0);
    act(() => vi.advanceTimersByTime(1));
    expect(root().dataset.reportCurrent).toBe('true');
    expect(pageCount()).toBeGreaterThan(0);
  });

  it('is built by a print that comes before the delay, in the print’s own render, and stays built', () => {
    render(<DeferredReadingReport />);
    act(() => startReportPrint());
    expect(root().dataset.reportCurrent).toBe('true');
    const printed = pageCount();
    expect(printed).toBeGreaterThan(0);
    act(() => endReportPrint());
    expect(pageCount()).toBe(printed);
  });
});
