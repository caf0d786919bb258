// Prints the game service's figures side by side: syncs per second and
// their median and 99th-percentile latency with 50 and 200 clients at once,
// for SQLite (one process), PostgreSQL with one and with three service
// processes (with the default pool each, and with pools sized to share the
// database), and pgbench's own simple-update rate on the same cluster with
// the same clients (the database's ceiling here); then the service's
// resident memory at 100,000 accounts on each store, and how long requests
// go unanswered while a standby takes over from a stopped primary.
//
//   node bench/service/figures.mjs BUILD [--seconds S] [--accounts N]
//
// BUILD is a release build with tools/tessmoor-serve. The PostgreSQL
// clusters are throwaway ones (scripts/postgres_cluster.sh) in a temporary
// folder.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const build = path.resolve(process.argv[2] ?? 'build/release');
const PROGRAM = path.join(build, 'tools/tessmoor-serve');
const CLUSTER = path.resolve('scripts/postgres_cluster.sh');
const PGBENCH = '/usr/lib/postgresql/15/bin/pgbench';
const SECONDS = option('--seconds', 10);
const ACCOUNTS = option('--accounts', 100000);
const CLIENT_COUNTS = [50, 200];
const ALPHABET = '0123456789abcdefghjkmnpqrstvwxyz';

const print = (figure, value) => console.log(`${figure.padEnd(50)} ${value}`);

// The player key and device id of account number n.
const keyOf = (n) => {
  let body = '';
  for (let i = 0, rest = n; i < 20; i += 1, rest = Math.floor(rest / 32)) body += ALPHABET[rest % 32];
  return { player: `pk_${body}`, device: body.slice(0, 12) };
};

// One sync of account n; the status, or 0 when no answer came.
async function sync(base, n, seq) {
  const { player, device } = keyOf(n);
  try {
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
    return reply.status;
  } catch {
    return 0;
  }
}

// Starts a service process; resolves with its base address, pid and stop.
function startService(args, environment = {}) {
  const server = spawn(PROGRAM, ['--port', '0', ...args], {
    stdio: ['ignore', 'pipe', 'ignore'],
    env: { ...process.env, ...environment },
  });
  return new Promise((resolve, reject) => {
    let output = '';
    server.on('exit', (code) => reject(new Error(`tessmoor-serve exited with ${code}`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/tessmoor-serve: (http:\/\/127\.0\.0\.1:\d+)\//);
      if (match) {
        server.removeAllListeners('exit');
        const exited = new Promise((done) => server.on('exit', done));
        resolve({ base: match[1], pid: server.pid, stop: () => (server.kill('SIGTERM'), exited) });
      }
    });
  });
}

const startServices = (count, args) => Promise.all(Array.from({ length: count }, () => startService(args)));
const stopAll = (services) => Promise.all(services.map((s) => s.stop()));

// `clients` clients, each syncing its own account over and over for
// SECONDS, spread over the services in turn.
async function load(services, clients, firstAccount) {
  const times = [];
  let failed = 0;
  const until = performance.now() + SECONDS * 1000;
  await Promise.all(
    Array.from({ length: clients }, async (_, client) => {
      const base = services[client % services.length].base;
      for (let seq = 1; performance.now() < until; seq += 1) {
        const started = performance.now();
        if ((await sync(base, firstAccount + client, seq)) === 200) times.push(performance.now() - started);
        else failed += 1;
      }
    }),
  );
  times.sort((a, b) => a - b);
  const at = (share) => times[Math.min(times.length - 1, Math.floor(times.length * share))]?.toFixed(1) ?? '-';
  const failures = failed > 0 ? `, ${failed} failed` : '';
  return `${Math.round(times.length / SECONDS)}/s, p50 ${at(0.5)} ms, p99 ${at(0.99)} ms${failures}`;
}

// pgbench's simple-update transactions per second with `clients` clients.
function pgbench(url, clients) {
  const output = execFileSync(PGBENCH, ['-N', '-c', String(clients), '-j', '2', '-T', String(SECONDS), '-n', url], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const tps = output.match(/tps = ([\d.]+) \(without initial connection time\)/);
  const latency = output.match(/latency average = ([\d.]+) ms/);
  if (!tps || !latency) return `no transaction within ${SECONDS} s`;
  return `${Math.round(Number(tps[1]))}/s, mean ${Number(latency[1]).toFixed(1)} ms`;
}

// The resident memory of a process, in MB.
const residentMb = (pid) => {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Number(line.split(/\s+/)[1]) / 1024;
};

// Accounts 0 .. ACCOUNTS-1, 50 requests at a time; then the memory.
async function memoryAt(service) {
  for (let next = 0; next < ACCOUNTS; ) {
    const batch = Array.from({ length: Math.min(50, ACCOUNTS - next) }, (_, i) => next + i);
    await Promise.all(batch.map((n) => sync(service.base, n, 1)));
    next += batch.length;
  }
  return `${residentMb(service.pid).toFixed(0)} MB`;
}

const cluster = (...args) => execFileSync(CLUSTER, args, { encoding: 'utf8' }).trim().split('\n').pop();

// Eight clients sync while the primary is stopped and the standby promoted:
// the longest time any client went without an answered sync.
async function takeover(folder) {
  const primary = path.join(folder, 'primary');
  const standby = path.join(folder, 'standby');
  cluster('start', primary);
  cluster('standby', primary, standby);
  const both = `host=${primary},${standby} port=5432,5432 user=tess dbname=postgres target_session_attrs=read-write`;
  const service = await startService(['--database', both]);
  let streaming = true;
  let longest = 0;
  const clients = Array.from({ length: 8 }, async (_, client) => {
    let lastAnswer = performance.now();
    for (let seq = 1; streaming; seq += 1) {
      if ((await sync(service.base, 500000 + client, seq)) === 200) {
        longest = Math.max(longest, performance.now() - lastAnswer);
        lastAnswer = performance.now();
      }
    }
  });
  await new Promise((resolve) => setTimeout(resolve, 2000));
  cluster('stop', primary, 'immediate');
  cluster('promote', standby);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  streaming = false;
  await Promise.all(clients);
  await service.stop();
  cluster('stop', standby, 'immediate');
  return `${(longest / 1000).toFixed(2)} s (stop, promote, first answer)`;
}

const folder = mkdtempSync(path.join(tmpdir(), 'tessmoor-service-figures-'));
chmodSync(folder, 0o755); // the clusters' owner, postgres, goes through it
try {
  const pg = path.join(folder, 'pg');
  const url = cluster('start', pg, '-c', 'max_connections=300');
  execFileSync(PGBENCH, ['-i', '-q', url], { stdio: 'ignore' });
  const sqliteArgs = ['--data', path.join(folder, 'sqlite')];
  const postgresArgs = ['--database', url];

  for (const clients of CLIENT_COUNTS) {
    console.log(`\n${clients} clients at once, ${SECONDS} s each`);
    for (const [figure, count, args] of [
      ['SQLite, one process', 1, sqliteArgs],
      ['PostgreSQL, one process', 1, postgresArgs],
      ['PostgreSQL, three processes', 3, postgresArgs],
      // What an operator sharing one database would set: 18 connections in all.
      ['PostgreSQL, three processes, pool of 6 each', 3, [...postgresArgs, '--database-pool', '6']],
    ]) {
      const services = await startServices(count, args);
      print(`  ${figure}`, await load(services, clients, clients * 1000));
      await stopAll(services);
    }
    print('  pgbench -N on the same cluster', pgbench(url, clients));
  }

  console.log(`\nresident memory with ${ACCOUNTS} accounts`);
  for (const [figure, args] of [
    ['SQLite', sqliteArgs],
    ['PostgreSQL', postgresArgs],
  ]) {
    const service = await startService(args);
    print(`  ${figure}`, await memoryAt(service));
    await service.stop();
  }
  cluster('stop', pg);

  console.log('\ntakeover by a synchronous standby');
  print('  longest time without an answer', await takeover(folder));
} finally {
  rmSync(folder, { recursive: true, force: true });
}
