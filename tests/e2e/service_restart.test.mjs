// The game service killed while syncs are in flight and started again on
// the same data folder: no acknowledged sync is lost, and none is applied
// twice when the device sends it again.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { startServer } from './harness.mjs';

const PLAYER = 'pk_0123456789abcdefghjk';
const DEVICE = 'dev000000001';
const SENT = 200;

const syncBody = (seq, delta) =>
  JSON.stringify({
    game: 'tessmoor',
    delta,
    seq,
    inv: [],
    seasons: {},
    daily: { last: '', step: 0, total: 0 },
    join: false,
    player: PLAYER,
    device: DEVICE,
  });

// The balance the service answers, or null when no answer came.
async function sync(base, seq, delta) {
  try {
    const reply = await fetch(`${base}/api/sync`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: syncBody(seq, delta),
    });
    return reply.status === 200 ? (await reply.json()).gems : null;
  } catch {
    return null;
  }
}

test('a killed service keeps every acknowledged sync, and applies none twice', async () => {
  const data = mkdtempSync(path.join(tmpdir(), 'tessmoor-service-'));
  try {
    let server = await startServer(['--data', data]);
    // One gem per sync, one device, its sequence numbers in order; the
    // service is killed while they stream in.
    let acknowledged = 0;
    const stream = (async () => {
      for (let seq = 1; seq <= SENT; seq += 1) if ((await sync(server.base, seq, 1)) !== null) acknowledged = seq;
    })();
    await new Promise((resolve) => setTimeout(resolve, 150));
    server.kill();
    await stream;
    assert.ok(acknowledged > 0, 'some syncs were answered before the kill');

    server = await startServer(['--data', data]);
    // Asking with the last acknowledged number again (adding nothing) shows
    // what the service kept: every acknowledged gem, at most one per sync.
    const kept = await sync(server.base, acknowledged, 0);
    assert.ok(kept >= acknowledged && kept <= SENT, `kept ${kept} of ${acknowledged} acknowledged`);
    // The device sends every sync again: those already applied are not.
    let balance = null;
    for (let seq = 1; seq <= SENT; seq += 1) balance = await sync(server.base, seq, 1);
    assert.equal(balance, SENT);
    const again = await sync(server.base, SENT, 1);
    assert.equal(again, SENT);
    server.stop();
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
});
