// Runs the real desktop program under Xvfb with a window manager and a
// session bus, in a home folder of its own, and watches what it does from outside: its window
// through the X tools, its page through the probe's console lines, the
// system opener through a stand-in that records its argument.
import { execFile, spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const here = path.dirname(new URL(import.meta.url).pathname);

export const SCREEN = { width: 1600, height: 1000 };
export const PROBE = path.join(here, 'page_probe.js');
export const shellProgram = () => {
  const program = process.env.TESSMOOR_DESKTOP;
  if (!program) throw new Error('TESSMOOR_DESKTOP must name the tessmoor program');
  return program;
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The probe with another script after it, as one file for the test hook.
export function probeWith(script) {
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'tessmoor-probe-')), 'probe.js');
  writeFileSync(file, `${readFileSync(PROBE, 'utf8')}\n${script}`);
  return file;
}

// Polls `check` until it yields something other than undefined.
export async function eventually(what, check, { tries = 300, every = 100 } = {}) {
  for (let i = 0; i < tries; i += 1) {
    const value = await check();
    if (value !== undefined) return value;
    await sleep(every);
  }
  throw new Error(`gave up waiting for ${what}`);
}

// Starts Xvfb on a free display number.
async function startServer() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    server.stdio[3].on('data', (chunk) => resolve(String(chunk).trim()));
  });
  server.removeAllListeners('exit');
  return { server, display: `:${number}` };
}

const WINDOW_MANAGER_STARTS = 3;

// Starts a window manager on the display and waits until it has taken the
// screen; one that ends before that is started again, and what it said
// goes into the failure.
async function startWindowManager(display) {
  const env = { ...process.env, DISPLAY: display };
  let said = '';
  for (let start = 1; start <= WINDOW_MANAGER_STARTS; start += 1) {
    const windowManager = spawn('openbox', ['--sm-disable'], { stdio: ['ignore', 'ignore', 'pipe'], env });
    windowManager.stderr.on('data', (chunk) => { said += chunk; });
    let ended = false;
    windowManager.on('exit', () => { ended = true; });
    const running = await eventually('the window manager', async () => {
      if (ended) return false;
      const { stdout } = await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env });
      return stdout.includes('window id') ? true : undefined;
    }).catch(() => false);
    if (running) return windowManager;
    windowManager.kill('SIGKILL');
  }
  throw new Error(`gave up waiting for the window manager after ${WINDOW_MANAGER_STARTS} starts: ${said}`);
}

// Xvfb with a window manager on it; nothing is left running if either fails.
async function startDisplay() {
  const { server, display } = await startServer();
  try {
    const windowManager = await startWindowManager(display);
    return { display, stop: () => { windowManager.kill(); server.kill(); } };
  } catch (error) {
    server.kill('SIGKILL');
    throw error;
  }
}

// A session bus, as a desktop session has one.
async function startSessionBus() {
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const address = await new Promise((resolve, reject) => {
    bus.on('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}`)));
    bus.stdout.on('data', (chunk) => resolve(String(chunk).trim()));
  });
  bus.removeAllListeners('exit');
  return { address, stop: () => bus.kill() };
}

// A home folder whose default handler for web and mail addresses is a
// stand-in that appends the address to a file.
function makeHome() {
  const home = mkdtempSync(path.join(tmpdir(), 'tessmoor-desktop-'));
  const folders = {
    home,
    data: path.join(home, 'data'),
    config: path.join(home, 'config'),
    cache: path.join(home, 'cache'),
    bin: path.join(home, 'bin'),
    opened: path.join(home, 'opened.txt'),
  };
  for (const folder of ['data', 'config', 'cache', 'bin']) mkdirSync(folders[folder], { recursive: true });
  mkdirSync(path.join(folders.data, 'applications'));

  const opener = path.join(folders.bin, 'record-opened');
  writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${folders.opened}'\n`);
  chmodSync(opener, 0o755);
  writeFileSync(path.join(folders.data, 'applications', 'record-opened.desktop'),
    '[Desktop Entry]\nType=Application\nName=Record opened addresses\nExec=record-opened %u\n' +
    'MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;\n');
  writeFileSync(path.join(folders.config, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=record-opened.desktop\n' +
    'x-scheme-handler/https=record-opened.desktop\nx-scheme-handler/mailto=record-opened.desktop\n');
  return folders;
}

export class DesktopSession {
  static async start() {
    const session = new DesktopSession();
    session.folders = makeHome();
    try {
      session.screen = await startDisplay();
      session.bus = await startSessionBus();
    } catch (error) {
      session.screen?.stop();
      rmSync(session.folders.home, { recursive: true, force: true });
      throw error;
    }
    return session;
  }

  get env() {
    const { folders } = this;
    return {
      PATH: `${folders.bin}:${process.env.PATH}`,
      DISPLAY: this.screen.display,
      HOME: folders.home,
      XDG_DATA_HOME: folders.data,
      XDG_CONFIG_HOME: folders.config,
      XDG_CACHE_HOME: folders.cache,
      XDG_RUNTIME_DIR: folders.home,
      DBUS_SESSION_BUS_ADDRESS: this.bus.address,
      // GTK, fontconfig and WebKit keep some allocations until the process ends.
      ASAN_OPTIONS: 'detect_leaks=0',
    };
  }

  // Runs a command of the X tools on the session's display.
  async x(command, ...args) {
    const env = { ...process.env, DISPLAY: this.screen.display, ASAN_OPTIONS: 'detect_leaks=0' };
    const { stdout } = await run(command, args, { env });
    return stdout.trim();
  }

  // The window's inner position and size, as the X tools give them.
  async geometry(window) {
    const text = await this.x('xdotool', 'getwindowgeometry', '--shell', window);
    return Object.fromEntries(text.split('\n').map((line) => line.split('=')).map(([key, value]) => [key, Number(value)]));
  }

  // Closes the window with the window manager's own key, as a player would.
  async closeWithKeys(window) {
    await this.x('xdotool', 'windowactivate', '--sync', window);
    await this.x('xdotool', 'key', 'alt+F4');
  }

  // Opens a small window of another program, which takes the focus; stop it to close it.
  openOtherWindow() {
    return new ShellRun(spawn('xmessage', ['-geometry', '+0+0', 'another window'], {
      env: this.env,
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    }));
  }

  openedAddresses() {
    try {
      return readFileSync(this.folders.opened, 'utf8').split('\n').filter(Boolean);
    } catch {
      return [];
    }
  }

  // Starts the program (or a copy of it) with the page probe; `env` adds to
  // or overrides its environment.
  launch({ env = {}, program = shellProgram() } = {}) {
    // In a process group of its own, which its WebKit processes join.
    return new ShellRun(spawn(program, [], {
      env: { ...this.env, TESSMOOR_TEST_SCRIPT: PROBE, ...env },
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    }));
  }

  stop() {
    this.bus.stop();
    this.screen.stop();
    rmSync(this.folders.home, { recursive: true, force: true });
  }
}

// One run of the program: its probe reports (the page's console lines,
// which WebKit writes to standard error), whatever else it writes, and its
// end.
export class ShellRun {
  constructor(child) {
    this.child = child;
    this.reports = [];
    this.output = '';
    child.stdout.on('data', (chunk) => { this.output += chunk; });
    let pending = '';
    child.stderr.on('data', (chunk) => {
      pending += chunk;
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) this.readErrorLine(line);
    });
    this.ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  }

  readErrorLine(line) {
    const probe = line.indexOf('CONSOLE LOG tessmoor-probe ');
    if (probe >= 0) this.reports.push(JSON.parse(line.slice(probe + 'CONSOLE LOG tessmoor-probe '.length)));
    else if (!line.includes(' CONSOLE ')) this.output += `${line}\n`;
  }

  // A sanitized build under a busy machine may take a while to show the page.
  report(word) {
    return eventually(`the probe's "${word}" report`, () => this.reports.find((report) => report.word === word), {
      tries: 900,
    });
  }

  // The program's top-level window, once the window manager shows it.
  async window(session) {
    return eventually('the window', async () => {
      const found = await session.x('xdotool', 'search', '--onlyvisible', '--pid', String(this.child.pid)).catch(() => '');
      return found.split('\n').find(Boolean);
    });
  }

  // How the program ended, or a failure when it has not within the time.
  async end({ within = 20000 } = {}) {
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error('the program did not end')), within);
    });
    try {
      return await Promise.race([this.ended, late]);
    } finally {
      clearTimeout(timer);
    }
  }

  // Ends the program and its WebKit processes.
  stop() {
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // The whole group has ended already.
    }
    return this.ended;
  }
}
