// The solver in the page, in headless Chromium: its time on every position
// the autoplayer meets on the 60 levels (median, 99th percentile, worst, and
// the answers), and a search that runs a slice at a time between frames as
// the game runs it, on a position a short search cannot settle: the time of
// one slice, and the time between display frames while it runs, beside the
// same without it.
//
//   TESSMOOR_SERVE=build/release/tools/tessmoor-serve node bench/browser/solver_figures.mjs
import { launchBrowser, openPage, startServer } from '../../tests/e2e/harness.mjs';
import { percentile } from './page_timing.mjs';

const SAMPLE_MS = 3000;

const print = (figure, value) => console.log(`${figure.padEnd(44)} ${value}`);
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${percentile(sorted, 0.5).toFixed(3)} ms, 99th percentile ${percentile(sorted, 0.99).toFixed(2)} ms, worst ${sorted.at(-1).toFixed(2)} ms`;
};

// Display-frame intervals for a while, with the background search's slices
// run in timers as the game runs them, or without.
function frameIntervals(page, withSearch) {
  return page.evaluate(
    ([sampleMs, search]) =>
      new Promise((resolve) => {
        const intervals = [];
        const slices = [];
        let last = performance.now();
        const end = last + sampleMs;
        let searching = search;
        const slice = () => {
          const start = performance.now();
          searching = window.tmBench.solveSlice() && performance.now() < end;
          slices.push(performance.now() - start);
          if (searching) setTimeout(slice, 0);
        };
        if (search) setTimeout(slice, 0);
        const frame = (now) => {
          intervals.push(now - last);
          last = now;
          if (now < end) requestAnimationFrame(frame);
          else resolve({ intervals, slices });
        };
        requestAnimationFrame(frame);
      }),
    [SAMPLE_MS, withSearch],
  );
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const { page, context } = await openPage(browser, `${server.base}/?debug&bench`, { width: 1280, height: 720 });
  await page.waitForFunction(() => window.tmBench !== undefined);
  const solved = await page.evaluate(() => window.tmBench.solverTimes());
  print(`positions solved`, `${solved.times.length} over 60 levels`);
  print('solve time in the page', spread(solved.times));
  print('answers', `${solved.clearable} clearable, ${solved.notClearable} not clearable, ${solved.unknown} unknown`);
  const quiet = await frameIntervals(page, false);
  await page.evaluate(() => window.tmBench.startHardSolve());
  const busy = await frameIntervals(page, true);
  print('frame interval, nothing searching', spread(quiet.intervals));
  print('frame interval, a search in slices', spread(busy.intervals));
  print(`one slice of the search (${busy.slices.length} slices)`, spread(busy.slices));
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
