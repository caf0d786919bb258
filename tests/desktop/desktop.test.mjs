// The desktop program for real: under Xvfb with a window manager, the
// window as the window manager shows it, the page inside it, its stored
// progress across a restart, link clicks reaching the system opener, the
// content policy, the script engine's options in its web process, a clean
// end on closing and a clear failure without a display.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { DesktopSession, SCREEN, eventually, shellProgram } from './desktop_session.mjs';

const screenshotDir = process.env.TESSMOOR_SCREENSHOTS ?? path.resolve('build/screenshots');
const screenshotTool = process.env.TESSMOOR_WINDOW_SCREENSHOT;
const SPLASH_BACKGROUND = '#131824';

let session;
let shell;
let window;
let shown;

before(async () => {
  session = await DesktopSession.start();
  shell = session.launch();
  window = await shell.window(session);
  shown = await shell.report('shown');
});

after(async () => {
  if (shell) await shell.stop();
  session?.stop();
});

test('the window carries the title and opens centred at 1100 x 800', async () => {
  assert.equal(await session.x('xdotool', 'getwindowname', window), 'tessmoor');
  const { X, Y, WIDTH, HEIGHT } = await session.geometry(window);
  assert.deepEqual({ WIDTH, HEIGHT }, { WIDTH: 1100, HEIGHT: 800 });
  // Centred with its frame: the title bar may push the client area down.
  assert.ok(Math.abs(X + WIDTH / 2 - SCREEN.width / 2) <= 8, `x ${X}`);
  assert.ok(Math.abs(Y + HEIGHT / 2 - SCREEN.height / 2) <= 40, `y ${Y}`);
  assert.deepEqual(shown.viewport, { width: 1100, height: 800 });
});

test('the main menu shows in the window', async () => {
  mkdirSync(screenshotDir, { recursive: true });
  const file = path.join(screenshotDir, 'desktop-window.png');
  // The screen follows the page a few frames late: wait until a corner
  // shows the menu's table instead of the splash's background.
  await eventually('the menu on screen', async () => {
    const colour = await session.x(screenshotTool, window, file, '40', '80');
    return colour === SPLASH_BACKGROUND ? undefined : colour;
  });
  assert.equal(shown.hasBridge, true);
});

test('the content policy refuses an injected inline script', () => {
  assert.equal(shown.inlineScriptRan, false);
  assert.match(shown.violation, /^script-src/);
});

test('the bridge refuses other schemes and other commands', async () => {
  const { file, unknown } = await shell.report('bridge');
  assert.deepEqual(file, { error: 'Not allowed to open url file:///etc/passwd' });
  assert.deepEqual(unknown, { error: 'Command runShell is not allowed' });
});

// The processes started by this one, and theirs.
const descendantsOf = (pid) => readdirSync('/proc').filter((name) => /^\d+$/.test(name)).filter((name) => {
  try {
    return readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(pid);
  } catch {
    return false;
  }
}).flatMap((child) => [child, ...descendantsOf(child)]);

test('WebKit\'s web process runs with the script engine\'s options the program sets', () => {
  const webProcess = descendantsOf(shell.child.pid).find((pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith('WebKitWebProces'));
  assert.ok(webProcess, 'no web process');
  const environment = readFileSync(`/proc/${webProcess}/environ`, 'utf8').split('\0');
  assert.ok(environment.includes('JSC_useBaselineJIT=false'));
});

const clickAt = async ({ x, y }, ...keys) => {
  await session.x('xdotool', 'mousemove', '--window', window, String(x), String(y));
  for (const key of keys) await session.x('xdotool', 'keydown', key);
  await session.x('xdotool', 'click', '1');
  for (const key of keys) await session.x('xdotool', 'keyup', key);
};

test('a click on the brand link opens the maker\'s site with the system opener; the window stays', async () => {
  await clickAt(shown.brand);
  const opened = await eventually('the opener', () => session.openedAddresses()[0]);
  assert.equal(opened, shown.brand.href);
  assert.ok(await shell.window(session));
});

test('an Alt-click on the brand link is left to the page; a Ctrl-click on a plain link opens it', async () => {
  await clickAt(shown.brand, 'alt');
  await clickAt(shown.plain, 'ctrl');
  const opened = await eventually('the opener', () => session.openedAddresses()[1]);
  assert.equal(opened, shown.plain.href);
  assert.deepEqual(session.openedAddresses().slice(2), []);
});

test('the window cannot be made smaller than 360 x 520', async () => {
  await session.x('xdotool', 'windowsize', window, '200', '200');
  const size = await eventually('the resize', async () => {
    const { WIDTH, HEIGHT } = await session.geometry(window);
    return WIDTH === 1100 ? undefined : { WIDTH, HEIGHT };
  });
  assert.deepEqual(size, { WIDTH: 360, HEIGHT: 520 });
});

test('progress stored in the window survives a restart, and closing ends the program with status 0', async () => {
  const { written } = await shell.report('storage');
  await session.closeWithKeys(window);
  const end = await shell.end();
  assert.deepEqual(end, { code: 0, signal: null });
  assert.equal(shell.output, '');

  shell = session.launch();
  const { stored } = await shell.report('storage');
  assert.equal(stored, written);
});

test('without a display the program says it could not start and fails', async () => {
  const child = spawn(shellProgram(), [], { env: { ...session.env, DISPLAY: '', WAYLAND_DISPLAY: '' } });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const code = await new Promise((resolve) => child.on('exit', resolve));
  assert.notEqual(code, 0);
  assert.match(errors, /^tessmoor could not start: \S/);
});
