// Shared set-up for the browser tests: the packed page served by
// tessmoor-serve on loopback, and Debian's Chromium driven by Playwright.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export const screenshotDir = process.env.TESSMOOR_SCREENSHOTS ?? path.resolve('build/screenshots');

// A valid season calendar older than the game's own, so the page fetches it
// from the service and keeps its own.
export const OLDER_SEASONS = fileURLToPath(new URL('./older_seasons.json', import.meta.url));

// Starts tessmoor-serve on a free port, with more arguments when given and
// the calendar file `seasons`; resolves with its base address and a stop
// function. With `log` (an array), what it writes to standard error goes
// there, line by line; without, its messages go to the test's own standard
// error, but not its access log (a JSON line per request).
export function startServer(extraArguments = [], { seasons = OLDER_SEASONS, log = null } = {}) {
  const program = process.env.TESSMOOR_SERVE;
  if (!program) throw new Error('TESSMOOR_SERVE must name the tessmoor-serve program');
  const server = spawn(program, ['--port', '0', '--seasons', seasons, ...extraArguments], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  createInterface({ input: server.stderr }).on('line', (line) => {
    if (log) log.push(`${line}\n`);
    else if (!line.startsWith('{')) process.stderr.write(`${line}\n`);
  });
  return new Promise((resolve, reject) => {
    let output = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`tessmoor-serve exited with ${code}`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/tessmoor-serve: (https?:\/\/127\.0\.0\.1:\d+)\//);
      if (match) {
        server.removeAllListeners('exit');
        resolve({ base: match[1], pid: server.pid, stop: () => server.kill(), kill: () => server.kill('SIGKILL') });
      }
    });
  });
}

export function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_FLAGS });
}

// A page that records every console error, page error and failed request;
// saved (fields of a progress record, such as { theme: 'jade' }) starts it
// with that progress; still asks for reduced motion, which stops the
// season's falling effects, for tests that compare pictures taken apart.
export async function openPage(browser, url, { width, height, deviceScaleFactor = 1, saved, still = false }) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor,
    reducedMotion: still ? 'reduce' : 'no-preference',
  });
  const page = await context.newPage();
  if (saved) {
    await page.addInitScript((record) => {
      if (!localStorage.getItem('tessmoor.save.v1')) localStorage.setItem('tessmoor.save.v1', JSON.stringify(record));
    }, saved);
  }
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.goto(url);
  return { page, context, problems };
}

// A screenshot of the window, or of the clip (a box in page pixels) of it.
export async function saveScreenshot(page, name, clip = undefined) {
  mkdirSync(screenshotDir, { recursive: true });
  const file = path.join(screenshotDir, `${name}.png`);
  await page.screenshot({ path: file, clip });
  return file;
}

const isFlower = (kind) => kind >= 34 && kind <= 37;
const isSeason = (kind) => kind >= 38 && kind <= 41;

// Whether two tile kinds match by the board's rule: the same kind, two
// flowers or two seasons.
export const kindsMatch = (a, b) => a === b || (isFlower(a) && isFlower(b)) || (isSeason(a) && isSeason(b));

// A real pointer press on the middle of a tile of the board in play.
export async function pressTile(page, id) {
  const point = await page.evaluate((tile) => window.tm.tilePoint(window.tm.board.tiles[tile]), id);
  await page.mouse.click(point.x, point.y);
}

// Colour of one device pixel of the board canvas, as [r, g, b].
export function canvasPixel(page, x, y) {
  return page.evaluate(
    ([px, py]) => {
      const source = document.getElementById('game');
      const copy = document.createElement('canvas');
      copy.width = source.width;
      copy.height = source.height;
      const context = copy.getContext('2d');
      context.drawImage(source, 0, 0);
      return Array.from(context.getImageData(px, py, 1, 1).data.slice(0, 3));
    },
    [x, y],
  );
}

export function closeTo(actual, expected, tolerance) {
  return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

// One served page and one browser for the tests of a file, started before
// them and stopped after them. A test may stop `session.server` and put a
// new one in its place; the one there at the end is stopped.
export function servedPageSession() {
  const session = { base: null, server: null, browser: null };
  before(async () => {
    session.server = await startServer();
    session.base = session.server.base;
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    session.server?.stop();
  });
  return session;
}
