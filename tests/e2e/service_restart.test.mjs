// The game service killed while several devices' syncs are in flight, and
// started again on the same data folder: no acknowledged sync is lost, and
// none is applied twice when the devices send them again.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { balance, deviceName, sync } from '../service/sync_devices.mjs';
import { startServer } from './harness.mjs';

// Devices syncing at once, so that the kill lands while several of their
// syncs share one commit; and the syncs each sends, one gem each.
const DEVICES = Array.from({ length: 8 }, (_, i) => deviceName(i));
const SENT = 100;

// Every device sends its syncs in order, all devices at once; resolves with
// the last seq each saw acknowledged.
async function streamAll(base, acknowledged) {
  await Promise.all(
    DEVICES.map(async (device, d) => {
      for (let seq = 1; seq <= SENT; seq += 1) if ((await sync(base, device, seq, 1)).status === 200) acknowledged[d] = seq;
    }),
  );
  return acknowledged;
}

const total = (counts) => counts.reduce((sum, count) => sum + count, 0);

test('a killed service keeps every acknowledged sync of every device, and applies none twice', async () => {
  const data = mkdtempSync(path.join(tmpdir(), 'tessmoor-service-'));
  try {
    let server = await startServer(['--data', data]);
    const acknowledged = DEVICES.map(() => 0);
    const streams = streamAll(server.base, acknowledged);
    // Killed once the devices are well under way: each has a sync in flight.
    while (total(acknowledged) < DEVICES.length * 10) await new Promise((resolve) => setTimeout(resolve, 5));
    server.kill();
    await streams;
    assert.ok(
      acknowledged.every((seq) => seq < SENT),
      `no device had sent all its syncs: ${acknowledged}`,
    );

    server = await startServer(['--data', data]);
    // Every acknowledged gem was kept; beyond them, at most the one sync
    // each device had in flight.
    const kept = await balance(server.base);
    const sure = total(acknowledged);
    assert.ok(kept >= sure && kept <= sure + DEVICES.length, `kept ${kept} of ${sure} acknowledged`);

    // The devices send every sync again: those already applied add nothing.
    await streamAll(server.base, DEVICES.map(() => 0));
    assert.equal(await balance(server.base), DEVICES.length * SENT);
    assert.equal((await sync(server.base, DEVICES[0], SENT, 1)).gems, DEVICES.length * SENT, 'a resent last sync');
    server.stop();
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
});
