// The SQLite data folder's file system fills up while syncs stream: the
// answers turn 503, nothing acknowledged is lost, and once space is freed
// the same process serves again. The test mounts a small tmpfs of its own;
// where mounting is not allowed it is skipped.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { closeSync, mkdirSync, mkdtempSync, openSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { sync } from '../service/sync_devices.mjs';
import { startService } from './service_process.mjs';

const ALPHABET = '0123456789abcdefghjkmnpqrstvwxyz';
const DEVICES = 8;

// A fresh player key for account number n, so that every sync adds a row
// and the database has to grow.
const playerOf = (n) => {
  let body = '';
  for (let i = 0, rest = n; i < 20; i += 1, rest = Math.floor(rest / 32)) body += ALPHABET[rest % 32];
  return `pk_${body}`;
};

let mountPoint;
let mounted = false;
let refusal = '';
before(() => {
  mountPoint = mkdtempSync(path.join(tmpdir(), 'tessmoor-full-'));
  const mount = spawnSync('mount', ['-t', 'tmpfs', '-o', 'size=2m', 'tmpfs', mountPoint], { encoding: 'utf8' });
  mounted = mount.status === 0;
  refusal = (mount.stderr || mount.error?.message || '').trim();
});
after(() => {
  if (mounted) spawnSync('umount', ['-l', mountPoint]);
  rmSync(mountPoint, { recursive: true, force: true });
});

// Writes zeros into `file` until the file system is full.
function fillUp(file) {
  const fd = openSync(file, 'w');
  const chunk = Buffer.alloc(16 * 1024);
  try {
    for (;;) writeSync(fd, chunk);
  } catch (error) {
    if (error.code !== 'ENOSPC') throw error;
  } finally {
    closeSync(fd);
  }
}

// Every device creates accounts one after the other until `stop()` says
// so; resolves with the accounts acknowledged and the statuses seen.
async function stream(base, first, stop) {
  const acknowledged = [];
  const statuses = new Set();
  await Promise.all(
    Array.from({ length: DEVICES }, async (_, d) => {
      for (let n = first + d; !stop(statuses); n += DEVICES) {
        const { status } = await sync(base, `device00000${d}`, 1, 1, playerOf(n));
        statuses.add(status);
        if (status === 200) acknowledged.push(n);
      }
    }),
  );
  return { acknowledged, statuses };
}

test('a full file system turns syncs into 503 until space is freed, and loses nothing acknowledged', async (t) => {
  if (!mounted) {
    t.skip(`cannot mount a small file system here (${refusal || 'mount refused'})`);
    return;
  }
  const folder = path.join(mountPoint, 'data');
  mkdirSync(folder);
  const service = await startService(['--data', folder]);
  try {
    const filler = path.join(mountPoint, 'filler');
    fillUp(filler);
    const full = await stream(service.base, 0, (statuses) => statuses.has(503));
    assert.deepEqual([...full.statuses].filter((s) => s !== 200 && s !== 503), []);
    assert.equal((await sync(service.base, 'devicefull01', 1, 1, playerOf(1e6))).status, 503);

    rmSync(filler);
    const freed = await stream(service.base, 1e6 + 1, (statuses) => statuses.has(200));
    assert.ok(freed.statuses.has(200));

    service.process.kill('SIGTERM');
    assert.deepEqual(await service.exited, { code: 0, signal: null });
    const again = await startService(['--data', folder]);
    try {
      for (const n of [...full.acknowledged, ...freed.acknowledged]) {
        const { status, gems } = await sync(again.base, 'devicecheck1', 1, 0, playerOf(n));
        assert.equal(status, 200, `account ${n}`);
        assert.equal(gems, 1, `account ${n}`);
      }
    } finally {
      again.process.kill('SIGKILL');
    }
  } finally {
    service.process.kill('SIGKILL');
  }
});
