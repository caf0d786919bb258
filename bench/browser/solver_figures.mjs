// The solver in the page, in headless Chromium: its time on every position
// the autoplayer meets on the 60 levels (median, 99th percentile, worst, and
// the answers), and a search that runs a slice at a time between frames as
// the game runs it, on a position a short search cannot settle: the time of
// one slice, and the time between display frames while it runs, beside the
// same without it.
//
//   TESSMOOR_SERVE=build/release/tools/tessmoor-serve node bench/browser/solver_figures.mjs
import { launchBrowser, openPage, startServer } from '../../tests/e2e/harness.mjs';
import { frameIntervals, spread } from './page_timing.mjs';

const SAMPLE_MS = 3000;

const print = (figure, value) => console.log(`${figure.padEnd(44)} ${value}`);

const server = await startServer();
const browser = await launchBrowser();
try {
  const { page, context } = await openPage(browser, `${server.base}/?debug&bench`, { width: 1280, height: 720 });
  await page.waitForFunction(() => window.tmBench !== undefined);
  const solved = await page.evaluate(() => window.tmBench.solverTimes());
  print(`positions solved`, `${solved.times.length} over 60 levels`);
  print('solve time in the page', spread(solved.times));
  print('answers', `${solved.clearable} clearable, ${solved.notClearable} not clearable, ${solved.unknown} unknown`);
  const quiet = await frameIntervals(page, false, SAMPLE_MS);
  await page.evaluate(() => window.tmBench.startHardSolve());
  const busy = await frameIntervals(page, true, SAMPLE_MS);
  print('frame interval, nothing searching', spread(quiet.intervals));
  print('frame interval, a search in slices', spread(busy.intervals));
  print(`one slice of the search (${busy.slices.length} slices)`, spread(busy.slices));
  await context.close();
} finally {
  await browser.close();
  server.stop();
}
