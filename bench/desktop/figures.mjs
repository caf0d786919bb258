// Prints the desktop program's figures: the size of its stripped executable,
// its memory once the main menu shows (the proportional set size of the
// program and its WebKit processes) beside a bare WebKitGTK window with an
// empty page, and the time from launch to the main menu (median of 5).
//
//   node bench/desktop/figures.mjs BUILD
//
// BUILD is a release build configured with -DTESSMOOR_TEST_HOOKS=ON (the
// page probe tells when the main menu shows). Runs under its own Xvfb.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DesktopSession, ShellRun, eventually } from '../../tests/desktop/desktop_session.mjs';

const build = path.resolve(process.argv[2] ?? 'build/release');
const program = path.join(build, 'src/shell/tessmoor');
const bareWebView = path.join(build, 'bench/bare_webview');
process.env.TESSMOOR_DESKTOP = program;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function strippedSize() {
  const copy = path.join(mkdtempSync(path.join(tmpdir(), 'tessmoor-size-')), 'tessmoor');
  execFileSync('strip', ['-o', copy, program]);
  return statSync(copy).size;
}

function childrenOf(pid) {
  return readdirSync('/proc').filter((name) => /^\d+$/.test(name)).filter((name) => {
    try {
      return readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(pid);
    } catch {
      return false;
    }
  }).map(Number);
}

// Pss in kB of a process and all its descendants, by command name.
function pssTree(pid) {
  const name = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  const pss = Number(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m)[1]);
  return [{ name, pss }, ...childrenOf(pid).flatMap(pssTree)];
}

const describe = (processes) =>
  `${Math.round(processes.reduce((sum, p) => sum + p.pss, 0) / 1024)} MB (` +
  processes.map((p) => `${p.name} ${Math.round(p.pss / 1024)}`).join(', ') + ')';

const session = await DesktopSession.start();
try {
  console.log(`stripped executable: ${(strippedSize() / 1e6).toFixed(2)} MB`);

  const launches = [];
  let gameMemory;
  for (let i = 0; i < 5; i += 1) {
    const started = performance.now();
    const shell = session.launch();
    await shell.report('shown');
    launches.push(performance.now() - started);
    if (i === 0) {
      await sleep(3000);
      gameMemory = pssTree(shell.child.pid);
    }
    await shell.stop();
  }
  console.log(`launch to main menu: median ${Math.round(median(launches))} ms of ${launches.map(Math.round).join(', ')}`);
  console.log(`memory, tessmoor with its main menu: ${describe(gameMemory)}`);

  const bare = new ShellRun(spawn(bareWebView, [], { env: session.env, stdio: ['ignore', 'pipe', 'pipe'], detached: true }));
  await eventually('the bare window', async () =>
    (await session.x('xdotool', 'search', '--onlyvisible', '--name', '^bare web view$').catch(() => '')) || undefined);
  await sleep(3000);
  console.log(`memory, bare WebKitGTK window with an empty page: ${describe(pssTree(bare.child.pid))}`);
  await bare.stop();
} finally {
  session.stop();
}
