// Script time in headless Chromium: the time from navigation to the main menu
// (without the splash's fixed delay), an ordinary frame (one image copy plus
// highlights), a frame of a game in progress (clock and heads-up display
// too, on the Turtle, the largest board), a frame that redraws the whole
// board layer, and a full build of the 42 tile faces. Prints the median and
// the 95th percentile of each, in milliseconds.
//
//   TESSMOOR_SERVE=build/release/tools/tessmoor-serve node bench/browser/board_frames.mjs
import { launchBrowser, openPage, startServer } from '../../tests/e2e/harness.mjs';
import { percentile, timeInPage, timesToMenu } from './page_timing.mjs';

// Samples per operation, and calls per sample.
const RUNS = { frame: [200, 20], playingFrame: [200, 20], layerFrame: [100, 1], buildTiles: [60, 1] };
const TURTLE_LEVEL = 9;
const STARTS = 5;
const WINDOWS = [
  { width: 400, height: 800, deviceScaleFactor: 1 },
  { width: 1280, height: 720, deviceScaleFactor: 2 },
];

const server = await startServer();
const browser = await launchBrowser();
try {
  const starts = (await timesToMenu(browser, server.base, WINDOWS[0], STARTS)).sort((a, b) => a - b);
  console.log(`${'navigation to main menu'.padEnd(28)} median ${percentile(starts, 0.5).toFixed(1)} ms   (${STARTS} loads)`);
  for (const window of WINDOWS) {
    const { page, context } = await openPage(browser, `${server.base}/?debug&bench`, window);
    await page.waitForFunction(() => window.tmBench !== undefined);
    await page.evaluate((level) => window.tm.startLevel(level), TURTLE_LEVEL);
    for (const [operation, runs] of Object.entries(RUNS)) {
      const times = (await timeInPage(page, operation, runs)).sort((a, b) => a - b);
      const label = `${window.width}x${window.height}@${window.deviceScaleFactor} ${operation}`.padEnd(28);
      console.log(`${label} median ${percentile(times, 0.5).toFixed(3)} ms   p95 ${percentile(times, 0.95).toFixed(3)} ms`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.stop();
}
