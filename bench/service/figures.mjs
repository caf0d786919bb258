// Prints the game service's figures: syncs per second that tessmoor-serve
// answers on loopback with 50 clients at once and their 99th-percentile
// latency, then the memory of the service once it holds 100,000 accounts.
//
//   node bench/service/figures.mjs BUILD [--accounts N] [--seconds S]
//
// BUILD is a release build with tools/tessmoor-serve; the accounts go to a
// SQLite data folder in a temporary directory.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { startServer } from '../../tests/e2e/harness.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const build = path.resolve(process.argv[2] ?? 'build/release');
process.env.TESSMOOR_SERVE ??= path.join(build, 'tools/tessmoor-serve');
const CLIENTS = 50;
const SECONDS = option('--seconds', 10);
const ACCOUNTS = option('--accounts', 100000);
const ALPHABET = '0123456789abcdefghjkmnpqrstvwxyz';

const print = (figure, value) => console.log(`${figure.padEnd(58)} ${value}`);

// The player key and device id of account number n.
const keyOf = (n) => {
  let body = '';
  for (let i = 0, rest = n; i < 20; i += 1, rest = Math.floor(rest / 32)) body += ALPHABET[rest % 32];
  return { player: `pk_${body}`, device: body.slice(0, 12) };
};

async function sync(base, n, seq) {
  const { player, device } = keyOf(n);
  const started = performance.now();
  const reply = await fetch(`${base}/api/sync`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      game: 'tessmoor',
      delta: 1,
      seq,
      inv: ['aurora-tiles'],
      seasons: { 'winter-2026': { pts: 30, free: [0], prem: [] } },
      daily: { last: '2026-12-15', step: 1, total: 10 },
      join: false,
      player,
      device,
    }),
  });
  await reply.arrayBuffer();
  if (reply.status !== 200) throw new Error(`sync answered ${reply.status}`);
  return performance.now() - started;
}

// The resident memory of a process, in MB.
const residentMb = (pid) => {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Number(line.split(/\s+/)[1]) / 1024;
};

const data = mkdtempSync(path.join(tmpdir(), 'tessmoor-service-figures-'));
const server = await startServer(['--data', data]);
try {
  // 50 clients, each syncing its own account over and over.
  const times = [];
  const until = performance.now() + SECONDS * 1000;
  await Promise.all(
    Array.from({ length: CLIENTS }, async (_, client) => {
      for (let seq = 1; performance.now() < until; seq += 1) times.push(await sync(server.base, client, seq));
    }),
  );
  times.sort((a, b) => a - b);
  print(`syncs answered per second, ${CLIENTS} clients at once`, Math.round(times.length / SECONDS));
  print('  latency median / 99th percentile', `${times[Math.floor(times.length / 2)].toFixed(1)} / ${times[Math.floor(times.length * 0.99)].toFixed(1)} ms`);

  // Accounts until there are ACCOUNTS of them, 50 requests at a time.
  for (let next = CLIENTS; next < ACCOUNTS; ) {
    const batch = Array.from({ length: Math.min(CLIENTS, ACCOUNTS - next) }, (_, i) => next + i);
    await Promise.all(batch.map((n) => sync(server.base, n, 1)));
    next += batch.length;
  }
  print(`service memory with ${ACCOUNTS} accounts (resident)`, `${residentMb(server.pid).toFixed(0)} MB`);
} finally {
  server.stop();
  rmSync(data, { recursive: true, force: true });
}
