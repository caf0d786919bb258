// The desktop window as a player handles it, in the real program under
// Xvfb: its first frames show the page's background rather than the
// theme's light one, F11 takes it to full screen and back without the page
// hearing the key, and it comes back at the size and maximised state it
// was closed in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { DesktopSession, SCREEN, eventually } from './desktop_session.mjs';

const screenshotDir = path.join(process.env.TESSMOOR_SCREENSHOTS ?? path.resolve('build/screenshots'), 'desktop-start');
const screenshotTool = process.env.TESSMOOR_WINDOW_SCREENSHOT;
const FIRST_SIZE = { WIDTH: 1100, HEIGHT: 800 };
const LEFT_SIZE = { WIDTH: 900, HEIGHT: 640 };

let session;
let shell;
let window;

before(async () => {
  mkdirSync(screenshotDir, { recursive: true });
  session = await DesktopSession.start();
});

after(async () => {
  if (shell) await shell.stop();
  session?.stop();
});

const size = async () => {
  const { WIDTH, HEIGHT } = await session.geometry(window);
  return { WIDTH, HEIGHT };
};

const hasSize = (wanted) => async () => {
  const now = await size();
  return now.WIDTH === wanted.WIDTH && now.HEIGHT === wanted.HEIGHT ? now : undefined;
};

const isMaximised = async () => {
  const state = await session.x('xprop', '-id', window, '_NET_WM_STATE');
  return state.includes('_NET_WM_STATE_MAXIMIZED_VERT') && state.includes('_NET_WM_STATE_MAXIMIZED_HORZ');
};

// A double click on the title bar, which the window manager takes as
// maximise or restore.
const doubleClickTitleBar = async () => {
  await session.x('xdotool', 'mousemove', '--window', window, '100', '-10');
  await session.x('xdotool', 'click', '--repeat', '2', '--delay', '80', '1');
};

const closeAndStartAgain = async () => {
  await session.closeWithKeys(window);
  assert.deepEqual(await shell.end(), { code: 0, signal: null });
  shell = session.launch();
  window = await shell.window(session);
  await shell.report('shown');
};

// Points of a first-start window (1100 x 800) away from the splash's logo
// and its line of text, and a column through the logo's green mark.
const BACKGROUND_POINTS = [137, 412, 687, 962].flatMap((x) => [100, 300, 500, 700].map((y) => [x, y]));
const MARK_COLUMN = Array.from({ length: 31 }, (_, i) => [400, 320 + 4 * i]);
const isLight = (colour) => [1, 3, 5].every((at) => parseInt(colour.slice(at, at + 2), 16) >= 0xe0);
const isGreen = (colour) => {
  const [red, green, blue] = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
  return green > red + 60 && green > blue + 30;
};

test('from its first frame until the splash the window shows the page\'s dark background, never white', async () => {
  shell = session.launch();
  window = await shell.window(session);
  const frames = [];
  await eventually('the splash on screen', async () => {
    const file = path.join(screenshotDir, `frame-${String(frames.length).padStart(2, '0')}.png`);
    const points = [...BACKGROUND_POINTS, ...MARK_COLUMN].flat().map(String);
    const colours = (await session.x(screenshotTool, window, file, ...points)).split('\n');
    frames.push({ file, background: colours.slice(0, BACKGROUND_POINTS.length) });
    return colours.slice(BACKGROUND_POINTS.length).some(isGreen) ? true : undefined;
  }, { every: 0 });
  const light = frames.filter((frame) => frame.background.some(isLight)).map((frame) => frame.file);
  assert.deepEqual(light, []);
});

test('F11 takes the window to full screen and back; the page never hears it', async () => {
  await shell.report('shown');
  await session.x('xdotool', 'windowactivate', '--sync', window);
  await session.x('xdotool', 'key', 'F11');
  await eventually('full screen', hasSize({ WIDTH: SCREEN.width, HEIGHT: SCREEN.height }));
  await session.x(screenshotTool, window, path.join(screenshotDir, 'full-screen.png'), '0', '0');
  await session.x('xdotool', 'key', 'F11');
  await eventually('the window again', hasSize(FIRST_SIZE));
  // A key the page does hear, after the two: its report comes after any of theirs.
  await session.x('xdotool', 'key', 'shift');
  await eventually('the page hearing Shift', () => shell.reports.find((r) => r.word === 'key' && r.key === 'Shift'));
  assert.deepEqual(shell.reports.filter((r) => r.word === 'key' && r.key === 'F11'), []);
});

test('the window comes back at the size it was closed at', async () => {
  await session.x('xdotool', 'windowsize', window, String(LEFT_SIZE.WIDTH), String(LEFT_SIZE.HEIGHT));
  await eventually('the new size', hasSize(LEFT_SIZE));
  await closeAndStartAgain();
  assert.deepEqual(await size(), LEFT_SIZE);
  assert.equal(await isMaximised(), false);
});

test('the window comes back maximised, and restores to the size it had before', async () => {
  await doubleClickTitleBar();
  await eventually('the window maximised', async () => ((await isMaximised()) ? true : undefined));
  await closeAndStartAgain();
  await eventually('the window maximised again', async () => ((await isMaximised()) ? true : undefined));
  assert.equal((await size()).WIDTH, SCREEN.width);
  await doubleClickTitleBar();
  await eventually('the window restored', hasSize(LEFT_SIZE));
  assert.equal(await isMaximised(), false);
});
