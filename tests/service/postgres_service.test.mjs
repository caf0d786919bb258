// tessmoor-serve processes on real PostgreSQL clusters (started here, in
// temporary folders): several services on one database, one of them
// killed, the database restarted, the primary lost to its standby, and
// hostile requests. Devices sync one key throughout; what they saw
// acknowledged must be there, once.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { startServer } from '../e2e/harness.mjs';
import { eitherUrl, makeClusters } from './postgres_cluster.mjs';
import { PLAYER, balance, streamDevices, syncBody, until } from './sync_devices.mjs';

const DEVICES = 8;
const SENT = 60;
// Acknowledged syncs, all devices together, before the trouble starts.
const UNDER_WAY = DEVICES * 10;

// Runs `body` with a fresh set of clusters and the services it starts, all
// stopped and removed afterwards.
async function withClusters(body) {
  const clusters = await makeClusters();
  const services = [];
  const serve = async (url, options) => {
    const service = await startServer(['--database', url, '--database-pool', '4'], options);
    services.push(service);
    return service;
  };
  try {
    await body(clusters, serve);
  } finally {
    services.forEach((service) => service.kill());
    await clusters.remove();
  }
}

const statusesOf = (run) => [...run.statuses.keys()].sort();

test('three services on one database take 8 devices syncing one key through all of them at once', () =>
  withClusters(async (clusters, serve) => {
    const database = await clusters.primary();
    const services = await Promise.all([0, 1, 2].map(() => serve(database.url)));
    const run = streamDevices({
      devices: DEVICES,
      count: SENT,
      baseFor: (d, seq) => services[(d + seq) % services.length].base,
    });
    await run.done;
    assert.deepEqual(statusesOf(run), [200], 'every sync answered 200 at once');
    assert.equal(await balance(services[0].base), DEVICES * SENT);
  }));

test('a service killed while syncs stream leaves the others going and every acknowledged sync there once', () =>
  withClusters(async (clusters, serve) => {
    const database = await clusters.primary();
    const services = await Promise.all([0, 1, 2].map(() => serve(database.url)));
    // Each device keeps to its own service, and moves to the next one when
    // its own does not answer.
    const home = (d) => d % services.length;
    const run = streamDevices({
      devices: DEVICES,
      count: SENT,
      baseFor: (d, seq, attempt) => services[(home(d) + attempt) % services.length].base,
    });
    await until(() => run.total() >= UNDER_WAY);
    services[0].kill();
    await run.done;
    run.failures.forEach((failures, d) => {
      if (home(d) !== 0) assert.equal(failures, 0, `device ${d} on a service that was not killed`);
    });
    assert.equal(await balance(services[1].base), DEVICES * SENT);
  }));

test('while PostgreSQL restarts the service answers 503, then serves again by itself, losing and doubling nothing', () =>
  withClusters(async (clusters, serve) => {
    const database = await clusters.primary();
    const service = await serve(database.url);
    const run = streamDevices({ devices: DEVICES, count: SENT, baseFor: () => service.base });
    await until(() => run.total() >= UNDER_WAY);
    await database.stop();
    await until(() => run.statuses.has(503));
    const acknowledged = run.total();
    await database.start();
    await run.done;
    assert.deepEqual(statusesOf(run), [200, 503]);
    assert.ok(run.total() > acknowledged, 'syncs were acknowledged again after the restart');
    assert.equal(await balance(service.base), DEVICES * SENT);
  }));

test('when the primary is lost and its standby promoted, the service carries on with every acknowledged sync', () =>
  withClusters(async (clusters, serve) => {
    const primary = await clusters.primary();
    const standby = await clusters.standby(primary);
    const service = await serve(eitherUrl(primary, standby));
    const run = streamDevices({ devices: DEVICES, count: SENT, baseFor: () => service.base });
    await until(() => run.total() >= UNDER_WAY);
    await primary.stop('immediate'); // a crash: nothing is flushed to the standby on the way out
    const acknowledged = run.total();
    await standby.promote();
    const [kept] = await standby.query(`SELECT (record->>'gems')::bigint FROM accounts`);
    assert.ok(Number(kept) >= acknowledged, `the standby kept ${kept} of ${acknowledged} acknowledged gems`);
    await run.done;
    assert.deepEqual(statusesOf(run).filter((status) => status !== 200 && status !== 503), []);
    assert.equal(await balance(service.base), DEVICES * SENT);
  }));

test('malformed and hostile requests are refused and change nothing; keys never reach the database or the log', () =>
  withClusters(async (clusters, serve) => {
    const database = await clusters.primary();
    const log = [];
    const service = await serve(database.url, { log });
    const otherKey = 'pp_abcdefghijklmnopqrstuvwx';
    const valid = JSON.parse(syncBody('devicealpha1', 1, 150));
    const post = (body) =>
      fetch(`${service.base}/api/sync`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body });
    assert.equal((await post(JSON.stringify(valid))).status, 200);
    const before = await database.query('SELECT key_hash, record::text FROM accounts ORDER BY key_hash');

    const cases = [
      ['not JSON', 'gems please'],
      ['a quote to end the SQL text', `{"player":"${PLAYER}'; DROP TABLE accounts; --"}`],
      ['a device that is SQL', JSON.stringify({ ...valid, device: "x'); DELETE FROM accounts; --" })],
      ['a game that is SQL', JSON.stringify({ ...valid, game: "tessmoor' OR '1'='1" })],
      ['a delta as text', JSON.stringify({ ...valid, delta: '1; UPDATE accounts SET record = NULL' })],
      ['an enormous delta', JSON.stringify({ ...valid, seq: 2, delta: 1e300 })],
      ['a key of neither form', JSON.stringify({ ...valid, player: `${otherKey}'--` })],
      ['nesting far too deep', JSON.stringify(valid).replace('"seasons":{}', `"seasons":${'['.repeat(5000)}${']'.repeat(5000)}`)],
      ['a body far too large', JSON.stringify({ ...valid, pad: 'x'.repeat(1 << 20) })],
    ];
    for (const [what, body] of cases) {
      const status = (await post(body)).status;
      assert.ok(status === 400 || status === 413, `${what}: ${status}`);
    }
    assert.deepEqual(await database.query('SELECT key_hash, record::text FROM accounts ORDER BY key_hash'), before);

    const stored = (await database.query('SELECT key_hash, record::text FROM accounts')).join('\n');
    const logged = log.join('');
    for (const key of [PLAYER, otherKey]) {
      assert.ok(!stored.includes(key), `the database holds ${key}`);
      assert.ok(!logged.includes(key), `the log holds ${key}`);
    }
  }));
