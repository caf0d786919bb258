// Prints, in one run, the figures of an idle game, its memory, a board-layer
// redraw and its start-up, each beside its reference measured in the same
// run, so that a change can be compared with the last:
//
// - processor time (per cent of one core, program and web processes) of the
//   desktop program at the main menu with the season's falling effects on
//   and without them (the desktop's animations switched off), with them on
//   while another window has the focus, while the window is minimised and
//   once they have come to rest after two minutes without input, beside the
//   same web view showing a still canvas page, one whose canvas changes a
//   few pixels every frame,
//   the menu's three bobbing tiles alone, and 46 sprites falling every frame
//   (the reference for a game with falling effects over it);
// - the desktop program's memory at the main menu (proportional set size,
//   anonymous memory and malloc heap of each process), with the falling
//   effects and without them, beside the still canvas page and the 46
//   falling sprites, what the page holds (drawn canvases, WebAssembly memory,
//   elements; bench/desktop/page_holdings.js) and the same page without its
//   program;
// - headless Chromium idle at the main menu and on an untouched Turtle, at
//   pixel ratios 1 and 2, with the falling effects and without them (and
//   without them with the music off, and without sound, at ratio 1), beside
//   a blank page;
// - script time of a frame that redraws the board layer, 1280x720 at ratio
//   2: for a change of dimming (every blocked tile changes) and for a move,
//   one per display frame as the game draws, and for the dimming also back
//   to back without the browser presenting in between;
// - the searches behind Hint and Shuffle on a freshly dealt Turtle;
// - the meta layer's start-up work (season, catalogue, track), a frame of
//   the winter snow over the menu, and opening the shop panel with its
//   preview pictures;
// - navigation to the main menu (median of 15 loads), from an open tab and
//   in a window as it opens.
//
//   node bench/figures.mjs BUILD [--browser-only | --desktop-only]
//
// BUILD is a release build configured with -DTESSMOOR_TEST_HOOKS=ON, with
// tessmoor, tessmoor-serve and bare_webview built. The desktop part runs
// under its own Xvfb; --browser-only leaves it out, --desktop-only runs
// only it.
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { DesktopSession, eventually, probeWith } from '../tests/desktop/desktop_session.mjs';
import { launchBrowser, openPage, startServer } from '../tests/e2e/harness.mjs';
import {
  frameScriptTimes,
  median,
  recordFrameScripts,
  timeInFrames,
  timeInPage,
  timesToMenu,
  timesToOpenShop,
} from './browser/page_timing.mjs';
import { startBareWebView } from './desktop/bare_webview.mjs';
import { childNamed, cpuPercent, describeMemory, memoryTree } from './process_usage.mjs';

const build = path.resolve(process.argv[2] ?? 'build/release');
process.env.TESSMOOR_DESKTOP = path.join(build, 'src/desktop/gtk/tessmoor');
process.env.TESSMOOR_SERVE ??= path.join(build, 'tools/tessmoor-serve');
const bareWebView = path.join(build, 'bench/bare_webview');
const PAGE_HOLDINGS = new URL('./desktop/page_holdings.js', import.meta.url).pathname;
const EFFECTS_PROBE = new URL('../tests/desktop/effects_probe.js', import.meta.url).pathname;
// Placed before the page's scripts: its WebAssembly never starts.
const NO_PROGRAM = 'WebAssembly.instantiateStreaming = WebAssembly.instantiate = () => new Promise(() => {});';

const SETTLE_MS = 3000;
const MEASURE_SECONDS = 10;
const TURTLE_LEVEL = 9;
const REST_AFTER_MS = 120000;
const LOADS = 15;
const WINDOW = { width: 1280, height: 720 };
const DESKTOP_WINDOW = { width: 1100, height: 800 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percent = (value) => `${value.toFixed(1)} %`;
const print = (figure, value) => console.log(`${figure.padEnd(58)} ${value}`);

// Processor time and memory of a desktop program once it has settled.
async function settledUsage(run) {
  await sleep(SETTLE_MS);
  const memory = memoryTree(run.child.pid);
  const cpu = await cpuPercent(run.child.pid, MEASURE_SECONDS);
  await run.stop();
  return { cpu, memory };
}

// What the page holds at the main menu (its drawn canvases, its WebAssembly
// memory, its elements) beside the memory of the processes, and the same
// page without its program, which tells the program's share from the page's.
async function memoryAttribution(session) {
  const holdings = session.launch({ env: { TESSMOOR_TEST_SCRIPT: probeWith(readFileSync(PAGE_HOLDINGS, 'utf8')) } });
  await holdings.report('shown');
  await sleep(SETTLE_MS);
  const held = holdings.reports.filter((report) => report.word === 'holdings').at(-1);
  const withHoldings = memoryTree(holdings.child.pid);
  await holdings.stop();

  const withoutProgram = session.launch({ env: { TESSMOOR_TEST_SCRIPT: probeWith(NO_PROGRAM) } });
  await withoutProgram.report('storage');
  await sleep(2 * SETTLE_MS);
  const skeleton = memoryTree(withoutProgram.child.pid);
  await withoutProgram.stop();

  const mb = (value) => `${value.toFixed(1)} MB`;
  print('  what the page holds: drawn canvases', `${mb(held.canvasMB)} (${held.canvases.join(', ')})`);
  print('    canvases made but never drawn on', `${held.blankCanvases}, ${mb(held.blankCanvasMB)} if they were`);
  print('    WebAssembly memory, elements', `${mb(held.wasmMB)}, ${held.elements}`);
  print('    processes, measured with these notes', describeMemory(withHoldings));
  print('  the page without its program', describeMemory(skeleton));
}

// The program at its main menu with the desktop's animations switched off,
// which the web view passes on to the page as a wish for reduced motion:
// the season's falling effects then stay away.
async function stillDesktopUsage(session) {
  const settings = path.join(session.folders.config, 'gtk-3.0');
  mkdirSync(settings, { recursive: true });
  writeFileSync(path.join(settings, 'settings.ini'), '[Settings]\ngtk-enable-animations=0\n');
  try {
    const shell = session.launch();
    await shell.report('shown');
    return await settledUsage(shell);
  } finally {
    rmSync(settings, { recursive: true });
  }
}

// The effects' frames, as the effects probe reports them four times a second.
const effectsReports = (run) => run.reports.filter((report) => report.word === 'fx');
const effectsReport = (run, what, check, tries = 300) =>
  eventually(what, () => (effectsReports(run).at(-1) && check(effectsReports(run).at(-1)) ? true : undefined), { tries });
const FRAMES_STOPPED_REPORTS = 8;
const framesStopped = (reports) =>
  reports.length >= FRAMES_STOPPED_REPORTS && new Set(reports.slice(-FRAMES_STOPPED_REPORTS).map((r) => r.frames)).size === 1;

// The program at its main menu with the season's falling effects on, while
// another window has the focus, while minimised, and once the effects have
// come to rest after two minutes without input.
async function effectsOutOfUseUsage(session) {
  const shell = session.launch({ env: { TESSMOOR_TEST_SCRIPT: probeWith(readFileSync(EFFECTS_PROBE, 'utf8')) } });
  const window = await shell.window(session);
  await shell.report('shown');
  const other = session.openOtherWindow();
  await effectsReport(shell, 'the focus to leave', (fx) => !fx.focus);
  await sleep(SETTLE_MS);
  const unfocused = await cpuPercent(shell.child.pid, MEASURE_SECONDS);
  await session.x('xdotool', 'windowminimize', '--sync', window);
  await effectsReport(shell, 'the page to be hidden', (fx) => fx.visibility === 'hidden');
  await sleep(SETTLE_MS);
  const minimised = await cpuPercent(shell.child.pid, MEASURE_SECONDS);
  await other.stop();
  await session.x('xdotool', 'windowactivate', '--sync', window);
  await effectsReport(shell, 'the window in use again', (fx) => fx.focus);
  await sleep(REST_AFTER_MS);
  await eventually('the effects to rest', () => (framesStopped(effectsReports(shell)) ? true : undefined), { tries: 1200 });
  const resting = await cpuPercent(shell.child.pid, MEASURE_SECONDS);
  await shell.stop();
  return { unfocused, minimised, resting };
}

async function desktopFigures() {
  const session = await DesktopSession.start();
  try {
    const shell = session.launch();
    await shell.report('shown');
    const game = await settledUsage(shell);
    const reference = async (page) => settledUsage(await startBareWebView(session, bareWebView, page));
    const still = await reference('still_canvas.html');
    const changing = await reference('changing_canvas.html');
    const bobbing = await reference('bobbing_tiles.html');
    const sprites = await reference('falling_sprites.html');
    const quiet = await stillDesktopUsage(session);
    const outOfUse = await effectsOutOfUseUsage(session);
    print('desktop at the main menu, the season\'s falling effects on, CPU', percent(game.cpu));
    print('  the same without the falling effects', percent(quiet.cpu));
    print('  the same, effects on, another window with the focus', percent(outOfUse.unfocused));
    print('  the same, effects on, the window minimised', percent(outOfUse.minimised));
    print('  the same, effects at rest after two minutes without input', percent(outOfUse.resting));
    print('  reference: still canvas page', percent(still.cpu));
    print('  reference: canvas changing a few pixels every frame', percent(changing.cpu));
    print('  reference: the menu\'s three bobbing tiles alone', percent(bobbing.cpu));
    print('  reference: 46 sprites falling every frame', percent(sprites.cpu));
    print('desktop memory at the main menu', describeMemory(game.memory));
    print('  the same without the falling effects', describeMemory(quiet.memory));
    print('  reference: still canvas page', describeMemory(still.memory));
    print('  reference: 46 sprites falling every frame', describeMemory(sprites.memory));
    await memoryAttribution(session);
  } finally {
    session.stop();
  }
}

// Processor time of the whole browser while one page shows; init runs in
// the page before its own scripts; still asks for reduced motion, which
// stops the season's falling effects.
async function browserIdle(browser, url, window, prepare = async () => {}, { init, still = false } = {}) {
  const context = await browser.newContext({
    viewport: window,
    deviceScaleFactor: window.deviceScaleFactor,
    reducedMotion: still ? 'reduce' : 'no-preference',
  });
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  await page.goto(url);
  await prepare(page);
  await sleep(SETTLE_MS);
  const cpu = await cpuPercent(childNamed('chromium'), MEASURE_SECONDS);
  await context.close();
  return cpu;
}

async function browserFigures() {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const atRatio = (deviceScaleFactor) => ({ ...WINDOW, deviceScaleFactor });
    const splashGone = (page) => page.waitForSelector('#splash', { state: 'detached' });
    const turtle = async (page) => {
      await page.waitForFunction(() => window.tm !== undefined);
      await page.evaluate((level) => window.tm.startLevel(level), TURTLE_LEVEL);
    };
    const blank = await browserIdle(browser, 'about:blank', atRatio(1));
    const menu = [];
    const level = [];
    for (const ratio of [1, 2]) {
      menu.push(await browserIdle(browser, `${server.base}/`, atRatio(ratio), splashGone));
      level.push(await browserIdle(browser, `${server.base}/?debug`, atRatio(ratio), turtle));
    }
    const stillMenu = [];
    const stillLevel = [];
    for (const ratio of [1, 2]) {
      stillMenu.push(await browserIdle(browser, `${server.base}/`, atRatio(ratio), splashGone, { still: true }));
      stillLevel.push(await browserIdle(browser, `${server.base}/?debug`, atRatio(ratio), turtle, { still: true }));
    }
    print('Chromium idle at the main menu, ratio 1 / 2, CPU', menu.map(percent).join(' / '));
    print('  the same without the falling effects', stillMenu.map(percent).join(' / '));
    const musicOff = () => localStorage.setItem('tessmoor.save.v1', JSON.stringify({ settings: { music: false } }));
    const noAudio = () => delete window.AudioContext;
    const quiet = await browserIdle(browser, `${server.base}/?debug`, atRatio(1), turtle, { init: musicOff, still: true });
    const silent = await browserIdle(browser, `${server.base}/?debug`, atRatio(1), turtle, { init: noAudio, still: true });
    print('Chromium on an untouched Turtle, ratio 1 / 2, CPU', level.map(percent).join(' / '));
    print('  the same without the falling effects', stillLevel.map(percent).join(' / '));
    print('  without the falling effects, the music off, ratio 1', percent(quiet));
    print('  without the falling effects and without sound, ratio 1', percent(silent));
    print('  reference: blank page', percent(blank));

    const { page, context } = await openPage(browser, `${server.base}/?debug&bench`, atRatio(2));
    await turtle(page);
    await page.waitForFunction(() => window.tmBench !== undefined);
    const ms = (times) => `${median(times).toFixed(2)} ms`;
    print('board-layer redraw frame, 1280x720 at ratio 2, median', '');
    print('  dimming changed, one per display frame', ms(await timeInFrames(page, 'layerFrame', 100)));
    print('  a move or its undo, one per display frame', ms(await timeInFrames(page, 'moveFrame', 100)));
    print('  dimming changed, back to back', ms(await timeInPage(page, 'layerFrame', [100, 1])));
    print('meta layer start-up: season, catalogue and track', ms(await timeInPage(page, 'metaStart', [50, 10])));
    print('Hint\'s search for a pair on a dealt Turtle', ms(await timeInPage(page, 'hintSearch', [50, 100])));
    print('Shuffle\'s search for a clearable deal of a Turtle', ms(await timeInPage(page, 'shuffleSearch', [50, 5])));
    await context.close();

    // The winter snow over the menu: 35 flakes at this size.
    const snow = await browser.newContext({ viewport: WINDOW });
    const snowPage = await snow.newPage();
    await snowPage.addInitScript(recordFrameScripts);
    await snowPage.goto(`${server.base}/?debug&season=winter`);
    print('falling effects frame over the menu, script, median', ms(await frameScriptTimes(snowPage, 120)));
    await snow.close();

    const shop = await openPage(browser, `${server.base}/?debug`, atRatio(1));
    await shop.page.waitForSelector('#ui .menu .pm-bar');
    const shopTimes = await timesToOpenShop(shop.page, 20);
    print('opening the shop panel with its previews, 1280x720, median', ms(shopTimes));
    await shop.context.close();

    const fromTab = await timesToMenu(browser, server.base, DESKTOP_WINDOW, LOADS, { openTab: true });
    print(`navigation to the main menu from an open tab, median of ${LOADS}`, `${Math.round(median(fromTab))} ms`);
    const inNewWindow = await timesToMenu(browser, server.base, DESKTOP_WINDOW, LOADS);
    print('  the same in a window as it opens', `${Math.round(median(inNewWindow))} ms`);
  } finally {
    await browser.close();
    server.stop();
  }
}

if (!process.argv.includes('--browser-only')) await desktopFigures();
if (!process.argv.includes('--desktop-only')) await browserFigures();
