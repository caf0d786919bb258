// Compares builds of the page, such as the same sources at -O3, -Os and -Oz
// (TESSMOOR_PAGE_OPTIMISATION), in headless Chromium. For each build: the
// size of its WebAssembly (as served, with brotli), the navigation to the
// main menu (median of 15 loads, taken in rounds that go through every
// build in turn, so that a busy machine weighs on all alike), the searches
// behind Hint and Shuffle on a freshly dealt Turtle, the solver on every
// position the autoplayer meets, and one slice of the dead-end search.
//
//   node bench/browser/build_figures.mjs LABEL=SERVE [LABEL=SERVE ...]
//
// SERVE is a tessmoor-serve program (its page is compiled into it), for
// example -O3=build/release/tools/tessmoor-serve.
import { launchBrowser, openPage, startServer } from '../../tests/e2e/harness.mjs';
import { frameIntervals, median, spread, timeInPage, timesToMenu } from './page_timing.mjs';

const ROUNDS = 3;
const LOADS_PER_ROUND = 5;
const SEARCH_MS = 3000;
const VIEWPORT = { width: 1100, height: 800 };

const builds = process.argv.slice(2).map((argument) => {
  const split = argument.indexOf('=');
  if (split < 1) throw new Error(`expected LABEL=SERVE, got ${argument}`);
  return { label: argument.slice(0, split), serve: argument.slice(split + 1), loads: [] };
});
if (builds.length === 0) throw new Error('name at least one build: LABEL=SERVE');

const print = (figure, value) => console.log(`  ${figure.padEnd(42)} ${value}`);
const kB = (bytes) => `${Math.round(bytes / 1024)} KB`;

async function served(build) {
  process.env.TESSMOOR_SERVE = build.serve;
  return startServer();
}

// The WebAssembly file as the page received it.
function wasmSize(page) {
  return page.evaluate(() => {
    const entry = performance.getEntriesByType('resource').find((resource) => resource.name.endsWith('.wasm'));
    return { decoded: entry.decodedBodySize, encoded: entry.encodedBodySize };
  });
}

async function searchFigures(browser, build) {
  const server = await served(build);
  try {
    const { page, context } = await openPage(browser, `${server.base}/?debug&bench`, { width: 1280, height: 720 });
    await page.waitForFunction(() => window.tmBench !== undefined);
    const size = await wasmSize(page);
    const hint = await timeInPage(page, 'hintSearch', [50, 100]);
    const shuffle = await timeInPage(page, 'shuffleSearch', [50, 5]);
    const solved = await page.evaluate(() => window.tmBench.solverTimes());
    await page.evaluate(() => window.tmBench.startHardSolve());
    const { slices } = await frameIntervals(page, true, SEARCH_MS);
    await context.close();
    return { size, hint, shuffle, solves: solved.times, slices };
  } finally {
    server.stop();
  }
}

const browser = await launchBrowser();
try {
  for (let round = 0; round < ROUNDS; ++round)
    for (const build of builds) {
      const server = await served(build);
      try {
        build.loads.push(...(await timesToMenu(browser, server.base, VIEWPORT, LOADS_PER_ROUND)));
      } finally {
        server.stop();
      }
    }
  for (const build of builds) {
    const figures = await searchFigures(browser, build);
    console.log(build.label);
    print('WebAssembly, with brotli', `${kB(figures.size.decoded)}, ${kB(figures.size.encoded)}`);
    print(`navigation to the main menu, median of ${build.loads.length}`, `${Math.round(median(build.loads))} ms`);
    print('Hint: a pair among the free tiles', spread(figures.hint));
    print('Shuffle: a clearable deal of 144 tiles', spread(figures.shuffle));
    print(`solver, ${figures.solves.length} positions`, spread(figures.solves));
    print(`one slice of a dead-end search (${figures.slices.length})`, spread(figures.slices));
  }
} finally {
  await browser.close();
}
