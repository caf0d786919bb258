// What an operator expects of tessmoor-serve: a health check on the public
// port, the metrics on the admin listener only, one JSON access log line a
// request on standard error without keys, and a SIGTERM that lets the
// request in flight finish and keeps what was acknowledged.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { sync, syncBody } from '../service/sync_devices.mjs';
import { startService } from './service_process.mjs';

const PLAYER = 'pk_0123456789abcdefghjk';
const DEVICE = 'devoperation';

const metricsText = async (service) => (await fetch(`${service.admin}/metrics`)).text();

// The value of one sample in the metrics text; 0 when it is not there.
const sampleValue = (text, sample) => {
  const line = text.split('\n').find((l) => l.startsWith(`${sample} `));
  return line ? Number(line.slice(sample.length + 1)) : 0;
};

async function waitFor(condition) {
  while (!(await condition())) await new Promise((resolve) => setTimeout(resolve, 20));
}

let data;
before(() => {
  data = mkdtempSync(path.join(tmpdir(), 'tessmoor-operations-'));
});
after(() => rmSync(data, { recursive: true, force: true }));

test('health, metrics and the access log of a SQLite-backed service', async () => {
  const service = await startService(['--data', path.join(data, 'health')]);
  try {
    const health = await fetch(`${service.base}/healthz`);
    assert.equal(health.status, 200);
    assert.equal((await sync(service.base, DEVICE, 1, 3, PLAYER)).status, 200);
    assert.equal((await fetch(`${service.base}/api/sync`, { method: 'POST', body: '{' })).status, 400);

    const text = await metricsText(service);
    assert.equal(sampleValue(text, 'tessmoor_requests_total{route="/api/sync",status="200"}'), 1);
    assert.equal(sampleValue(text, 'tessmoor_requests_total{route="/api/sync",status="400"}'), 1);
    assert.equal(sampleValue(text, 'tessmoor_requests_total{route="/healthz",status="200"}'), 1);
    assert.ok(sampleValue(text, 'tessmoor_request_duration_seconds_count') >= 3);
    assert.ok(sampleValue(text, 'tessmoor_group_commit_batch_size_count') >= 1);
    assert.match(text, /^# TYPE tessmoor_open_connections gauge$/m);

    const publicMetrics = await fetch(`${service.base}/metrics`);
    assert.doesNotMatch(await publicMetrics.text(), /tessmoor_requests_total/);

    await waitFor(() => service.log().split('\n').filter((l) => l.startsWith('{')).length >= 4);
    const lines = service
      .log()
      .split('\n')
      .filter((l) => l.startsWith('{'))
      .map((l) => JSON.parse(l));
    const synced = lines.find((l) => l.route === '/api/sync' && l.status === 200);
    assert.deepEqual(Object.keys(synced), ['time', 'method', 'route', 'status', 'duration_ms']);
    assert.match(synced.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.ok(lines.some((l) => l.route === 'page'), "the page's paths are one route");
    assert.ok(!service.log().includes(PLAYER), 'the player key is in the log');
    assert.ok(!service.log().includes(DEVICE), 'a body is in the log');
  } finally {
    service.process.kill('SIGKILL');
  }
});

test('SIGTERM answers the request in flight, commits it and exits 0', async () => {
  const folder = path.join(data, 'term');
  const service = await startService(['--data', folder]);
  const port = Number(new URL(service.base).port);
  const body = syncBody(DEVICE, 1, 7, PLAYER);
  const socket = net.connect(port, '127.0.0.1');
  let answer = '';
  socket.on('data', (chunk) => {
    answer += chunk;
  });
  const closed = new Promise((resolve) => socket.on('close', resolve));
  await new Promise((resolve) => socket.on('connect', resolve));
  // The head and half the body: a worker is reading the rest.
  socket.write(
    `POST /api/sync HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Type: application/json\r\n` +
      `Content-Length: ${body.length}\r\n\r\n${body.slice(0, 40)}`,
  );
  await waitFor(async () => sampleValue(await metricsText(service), 'tessmoor_requests_in_flight') === 1);

  service.process.kill('SIGTERM');
  await waitFor(() => service.log().includes('stopping'));
  assert.equal((await fetch(service.base).catch(() => null)) ?? null, null, 'a new connection was accepted');
  socket.end(body.slice(40));
  await closed;
  assert.match(answer, /^HTTP\/1\.1 200 /);
  assert.match(answer, /"gems":7/);
  assert.deepEqual(await service.exited, { code: 0, signal: null });

  const again = await startService(['--data', folder]);
  try {
    const { status, gems } = await sync(again.base, DEVICE, 2, 0, PLAYER);
    assert.equal(status, 200);
    assert.equal(gems, 7);
  } finally {
    again.process.kill('SIGKILL');
  }
});
