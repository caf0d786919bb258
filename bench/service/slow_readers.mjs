// Prints how long a normal request waits while slow readers take an update
// package from tessmoor-serve. A reader who keeps the pace the server asks
// for holds a worker for as long as its answer lasts, so once every worker
// is held a normal request waits until one finishes or falls behind.
//
//   node bench/service/slow_readers.mjs SERVE_PROGRAM
//
// The readers take an 8 MiB package at 16 KiB/s each (well above the
// server's minimum pace, far below its speed).
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

import { startServer } from '../../tests/e2e/harness.mjs';

process.env.TESSMOOR_SERVE = path.resolve(process.argv[2] ?? process.env.TESSMOOR_SERVE ?? '');
const COUNTS = [0, 8, 15, 16, 20];
const READ_RATE = 16 * 1024;
const GIVE_UP_MS = 5000;
const PACKAGE = 'tessmoor-0.2.5.zip';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const openDescriptors = (pid) => readdirSync(`/proc/${pid}/fd`).length;

// A reader at READ_RATE, counted in `served` once its first bytes are in;
// returns the function that ends it.
function slowReader(url, served) {
  const request = http.get(url, { agent: false }, (response) => {
    let received = 0;
    const started = performance.now();
    response.on('data', (chunk) => {
      if (received === 0) served.count += 1;
      received += chunk.length;
      const ahead = (received / READ_RATE) * 1000 - (performance.now() - started);
      if (ahead > 0) {
        response.pause();
        setTimeout(() => response.resume(), ahead);
      }
    });
    response.on('error', () => {});
  });
  request.on('error', () => {});
  return () => request.destroy();
}

// Waits until all `count` readers are served, or no more have been for
// 10 s: as many as the server gives a worker to.
async function whileMoreAreServed(served, count) {
  let last = -1;
  let since = performance.now();
  while (served.count < count && (served.count === 0 || performance.now() - since < 10000)) {
    if (served.count !== last) [last, since] = [served.count, performance.now()];
    await sleep(100);
  }
}

// Milliseconds until a GET of the page is answered, or null after GIVE_UP_MS.
async function normalRequest(base) {
  const started = performance.now();
  try {
    const answer = await fetch(`${base}/`, { signal: AbortSignal.timeout(GIVE_UP_MS) });
    await answer.arrayBuffer();
    return performance.now() - started;
  } catch {
    return null;
  }
}

const folder = mkdtempSync(path.join(tmpdir(), 'tessmoor-slow-readers-'));
writeFileSync(path.join(folder, PACKAGE), randomBytes(8 * 1024 * 1024));
const server = await startServer(['--updates', folder]);
const idle = openDescriptors(server.pid);
try {
  for (const count of COUNTS) {
    const served = { count: 0 };
    const readers = Array.from({ length: count }, () =>
      slowReader(`${server.base}/updates/tessmoor/${PACKAGE}`, served),
    );
    await whileMoreAreServed(served, count);
    const waited = await normalRequest(server.base);
    const figure = waited === null ? `still waiting after ${GIVE_UP_MS} ms` : `${waited.toFixed(1)} ms`;
    const beside = `a normal request beside ${count} slow readers (${served.count} being served)`;
    console.log(`${beside.padEnd(64)} ${figure}`);
    for (const end of readers) end();
    while (openDescriptors(server.pid) > idle) await sleep(50);
  }
} finally {
  server.stop();
  rmSync(folder, { recursive: true, force: true });
}
