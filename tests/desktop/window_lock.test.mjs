// The window holds only the game: every way a page could leave it for
// another address is tried in the real program under Xvfb. The game stays,
// a foreign server on loopback is never asked for anything, web addresses
// reach only the stand-in system opener, and no message that does not come
// from the bridge script runs a command.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DesktopSession, eventually } from './desktop_session.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const PROBE_SOURCE = readFileSync(path.join(here, 'escape_probe.js'), 'utf8');
const screenshotDir = process.env.TESSMOOR_SCREENSHOTS ?? path.resolve('build/screenshots');
const REFUSED_SENDER = "Refused: the message did not come from the game's page";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let session;
let foreign;
const foreignRequests = [];
const scripts = mkdtempSync(path.join(tmpdir(), 'tessmoor-escape-'));

// A site the window must never show: it records every request it gets.
function startForeignServer() {
  const server = createServer((request, response) => {
    foreignRequests.push(request.url);
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end('<!doctype html><title>foreign</title><p>foreign page</p>');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    base: `http://127.0.0.1:${server.address().port}/`,
    stop: () => server.close(),
  })));
}

before(async () => {
  mkdirSync(screenshotDir, { recursive: true });
  session = await DesktopSession.start();
  foreign = await startForeignServer();
});

after(() => {
  foreign?.stop();
  session?.stop();
});

// Starts the program with the probe set to leave in `way`; resolves once
// the probe has acted, with the run.
async function attempt(way) {
  const script = path.join(scripts, `${way}.js`);
  writeFileSync(script, `const ESCAPE = ${JSON.stringify({ way, foreign: foreign.base })};\n${PROBE_SOURCE}`);
  const shell = session.launch({ env: { TESSMOOR_TEST_SCRIPT: script } });
  shell.window = await shell.window(session);
  await shell.report('here');
  return shell;
}

// Lets whatever the attempt started settle, then checks that only the
// game's page was ever shown and that it still runs.
async function assertStillTheGame(shell) {
  await sleep(1500);
  const shown = shell.reports.filter((report) => report.word === 'loaded').map((report) => report.href);
  assert.deepEqual(shown, ['tessmoor://tessmoor.localhost/index.html']);
  const latest = shell.reports.filter((report) => report.word === 'here').at(-1);
  assert.deepEqual(latest, { word: 'here', href: 'tessmoor://tessmoor.localhost/index.html', game: true });
  assert.deepEqual(foreignRequests, []);
}

const openedSince = (before) => session.openedAddresses().slice(before);

const clickAt = async (shell, { x, y }, button = '1') => {
  await session.x('xdotool', 'mousemove', '--window', shell.window, String(Math.round(x)), String(Math.round(y)));
  await session.x('xdotool', 'click', button);
};

// Each way out, and the address the system opener is handed for it (the
// window itself never goes there).
const WAYS_OUT = [
  { way: 'link', opens: 'link', act: async (shell) => clickAt(shell, await shell.report('target')) },
  { way: 'assign', opens: 'assign' },
  { way: 'form', opens: 'form' },
  { way: 'open', opens: 'open', act: async (shell) => clickAt(shell, await shell.report('target')) },
  { way: 'refresh', opens: 'refresh' },
];

for (const { way, opens, act } of WAYS_OUT) {
  test(`leaving by ${way}: the game stays and the address goes to the system opener`, async () => {
    const before = session.openedAddresses().length;
    const shell = await attempt(way);
    try {
      await act?.(shell);
      const opened = await eventually('the opener', () => openedSince(before)[0]);
      assert.equal(opened, `${foreign.base}${opens}`);
      await assertStillTheGame(shell);
      assert.deepEqual(openedSince(before), [opened]);
    } finally {
      await shell.stop();
    }
  });
}

test('messages to the shell from a frame, or without the bridge\'s key, are refused and run nothing', async () => {
  const before = session.openedAddresses().length;
  const shell = await attempt('messages');
  try {
    const { answers } = await shell.report('messages');
    assert.deepEqual(answers, [{ error: REFUSED_SENDER }, { error: REFUSED_SENDER }, { error: REFUSED_SENDER }]);
    await assertStillTheGame(shell);
    assert.deepEqual(openedSince(before), []);
  } finally {
    await shell.stop();
  }
});

const filesUnder = (folder) => readdirSync(folder, { recursive: true });

test('a download never starts: no file is left behind', async () => {
  const shell = await attempt('download');
  try {
    await assertStillTheGame(shell);
    const escaped = filesUnder(session.folders.home).filter((file) => file.includes('escaped'));
    assert.deepEqual(escaped, []);
  } finally {
    await shell.stop();
  }
});

// Right-clicks at a point and tells whether a menu came up there: just
// below and right of the pointer, where it opens, the screen turns to the
// menu's white.
const MENU_WHITE = '#ffffff';
const MENU_LOOKS = 8;

async function menuOpensAt(shell, name, point) {
  const file = path.join(screenshotDir, `desktop-menu-${name}.png`);
  const below = [String(Math.round(point.x + 40)), String(Math.round(point.y + 14))];
  const sample = () => session.x(process.env.TESSMOOR_WINDOW_SCREENSHOT, shell.window, file, ...below);
  // Hovering may change what the page shows there: sample after it.
  await session.x('xdotool', 'mousemove', '--window', shell.window, String(Math.round(point.x)), String(Math.round(point.y)));
  await sleep(500);
  const before = await sample();
  await session.x('xdotool', 'click', '3');
  // A busy machine may take a while to show it: look for a few seconds.
  let opened = false;
  for (let look = 0; look < MENU_LOOKS && before !== MENU_WHITE && !opened; look += 1) {
    await sleep(400);
    opened = (await sample()) === MENU_WHITE;
  }
  if (opened) await session.x('xdotool', 'key', 'Escape');
  await sleep(300);
  return opened;
}

test('the context menu offers nothing over the board or a link, and editing in a text field', async () => {
  const shell = await attempt('menus');
  try {
    const targets = await shell.report('target');
    assert.equal(await menuOpensAt(shell, 'board', targets.board), false);
    assert.equal(await menuOpensAt(shell, 'link', targets.link), false);
    assert.equal(await menuOpensAt(shell, 'field', targets.field), true);
    await assertStillTheGame(shell);
  } finally {
    await shell.stop();
  }
});

const geometry = async (id) => {
  const text = await session.x('xdotool', 'getwindowgeometry', '--shell', id);
  return Object.fromEntries(text.split('\n').map((line) => line.split('=')).map(([key, value]) => [key, Number(value)]));
};

// Drags with the pointer from one screen point to another, in small steps
// as a hand would, so that both ends see the drag pass.
async function drag(from, to) {
  await session.x('xdotool', 'mousemove', String(from.x), String(from.y));
  await session.x('xdotool', 'mousedown', '1');
  for (let step = 1; step <= 20; step += 1) {
    const x = Math.round(from.x + ((to.x - from.x) * step) / 20);
    const y = Math.round(from.y + ((to.y - from.y) * step) / 20);
    await session.x('xdotool', 'mousemove', String(x), String(y));
    await sleep(40);
  }
  await sleep(300);
  await session.x('xdotool', 'mouseup', '1');
}

test('a file dropped on the window is refused and never opens in it', async () => {
  const dropped = path.join(scripts, 'dropped.html');
  writeFileSync(dropped, '<!doctype html><p>dropped</p>');
  const shell = await attempt('drop');
  const source = spawn(process.env.TESSMOOR_DRAG_SOURCE, [`file://${dropped}`],
    { env: { ...process.env, ...session.env }, stdio: ['ignore', 'pipe', 'inherit'] });
  let said = '';
  source.stdout.on('data', (chunk) => { said += chunk; });
  try {
    const sourceWindow = await eventually('the drag source', async () => {
      const found = await session.x('xdotool', 'search', '--onlyvisible', '--pid', String(source.pid)).catch(() => '');
      return found.split('\n').find(Boolean);
    });
    await session.x('xdotool', 'windowmove', '--sync', sourceWindow, '0', '0');
    const from = await geometry(sourceWindow);
    const to = await geometry(shell.window);
    await drag({ x: from.X + 40, y: from.Y + 40 }, { x: to.X + to.WIDTH / 2, y: to.Y + to.HEIGHT / 2 });
    const ending = await eventually('the end of the drag', () => (/refused|dropped/.test(said) ? said : undefined));
    assert.deepEqual(ending.trim().split('\n'), ['begin', 'refused 1']);
    await assertStillTheGame(shell);
  } finally {
    source.kill();
    await shell.stop();
  }
});
