// Prints the desktop program's figures: the size of its stripped executable,
// its memory once the main menu shows (the proportional set size of the
// program and its WebKit processes) beside a bare WebKitGTK window with an
// empty page, and the time from launch to the main menu (median of 5).
//
//   node bench/desktop/figures.mjs BUILD
//
// BUILD is a release build configured with -DTESSMOOR_TEST_HOOKS=ON (the
// page probe tells when the main menu shows). Runs under its own Xvfb.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DesktopSession } from '../../tests/desktop/desktop_session.mjs';
import { describeMemory, memoryTree } from '../process_usage.mjs';
import { startBareWebView } from './bare_webview.mjs';

const build = path.resolve(process.argv[2] ?? 'build/release');
const program = path.join(build, 'src/desktop/gtk/tessmoor');
const bareWebView = path.join(build, 'bench/bare_webview');
process.env.TESSMOOR_DESKTOP = program;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function strippedSize() {
  const copy = path.join(mkdtempSync(path.join(tmpdir(), 'tessmoor-size-')), 'tessmoor');
  execFileSync('strip', ['-o', copy, program]);
  return statSync(copy).size;
}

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
      gameMemory = memoryTree(shell.child.pid);
    }
    await shell.stop();
  }
  console.log(`launch to main menu: median ${Math.round(median(launches))} ms of ${launches.map(Math.round).join(', ')}`);
  console.log(`memory, tessmoor with its main menu: ${describeMemory(gameMemory)}`);

  const bare = await startBareWebView(session, bareWebView);
  await sleep(3000);
  console.log(`memory, bare WebKitGTK window with an empty page: ${describeMemory(memoryTree(bare.child.pid))}`);
  await bare.stop();
} finally {
  session.stop();
}
