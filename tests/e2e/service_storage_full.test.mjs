// The SQLite data folder runs out of room while syncs stream: the answers
// turn 503, nothing acknowledged is lost, and once room is freed the same
// process serves again. Room runs out in two ways, one table of cases: a
// small tmpfs the test mounts (skipped where mounting is not allowed), and
// the service's own size limit (--data-limit), which always runs; there the
// test frees room by dropping a ballast table it put into the database
// beforehand with the sqlite3 command-line tool.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { closeSync, mkdirSync, mkdtempSync, openSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { sync } from '../service/sync_devices.mjs';
import { startService } from './service_process.mjs';

const ALPHABET = '0123456789abcdefghjkmnpqrstvwxyz';
const DEVICES = 8;
const DATABASE_FILE = 'service.sqlite3';

// A fresh player key for account number n, so that every sync adds a row
// and the database has to grow.
const playerOf = (n) => {
  let body = '';
  for (let i = 0, rest = n; i < 20; i += 1, rest = Math.floor(rest / 32)) body += ALPHABET[rest % 32];
  return `pk_${body}`;
};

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

// Runs SQL on the data folder's database with the sqlite3 tool, waiting
// for the service's write lock when it holds it.
const runSql = (folder, sql) =>
  execFileSync('sqlite3', ['-bail', '-cmd', '.timeout 5000', path.join(folder, DATABASE_FILE), sql]);

// A data folder on a 2 MiB tmpfs: a file of zeros fills it, removing the
// file frees it. `skip` says why there is none when mounting is refused.
function smallFileSystem() {
  const mountPoint = mkdtempSync(path.join(tmpdir(), 'tessmoor-full-'));
  const mount = spawnSync('mount', ['-t', 'tmpfs', '-o', 'size=2m', 'tmpfs', mountPoint], { encoding: 'utf8' });
  const removeMountPoint = () => rmSync(mountPoint, { recursive: true, force: true });
  if (mount.status !== 0) {
    removeMountPoint();
    const refusal = (mount.stderr || mount.error?.message || '').trim();
    return { skip: `cannot mount a small file system here (${refusal || 'mount refused'})` };
  }
  const folder = path.join(mountPoint, 'data');
  const filler = path.join(mountPoint, 'filler');
  mkdirSync(folder);
  return {
    folder,
    options: [],
    fill: () => fillUp(filler),
    free: () => rmSync(filler),
    remove: () => {
      spawnSync('umount', ['-l', mountPoint]);
      removeMountPoint();
    },
  };
}

// A data folder whose database may hold 256 KiB, a quarter of it a ballast
// table of the test's own: the syncs themselves fill it, dropping the
// ballast frees its pages for SQLite to reuse.
function sizeLimit() {
  const folder = mkdtempSync(path.join(tmpdir(), 'tessmoor-limit-'));
  runSql(folder, 'CREATE TABLE ballast (bytes BLOB); INSERT INTO ballast VALUES (zeroblob(65536));');
  return {
    folder,
    options: ['--data-limit', '256K'],
    fill: () => {},
    free: () => runSql(folder, 'DROP TABLE ballast;'),
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

const ROOM_RUNS_OUT = [
  { name: 'a full file system', storage: smallFileSystem },
  { name: 'the data size limit', storage: sizeLimit },
];

// Every device creates accounts one after the other until `stop(seen)`
// says so; resolves with what was seen: the accounts acknowledged, the
// statuses, and how many answers in a row, up to the last, were 503.
async function stream(base, first, stop) {
  const seen = { acknowledged: [], statuses: new Set(), refusedInARow: 0 };
  await Promise.all(
    Array.from({ length: DEVICES }, async (_, d) => {
      for (let n = first + d; !stop(seen); n += DEVICES) {
        const { status } = await sync(base, `device00000${d}`, 1, 1, playerOf(n));
        seen.statuses.add(status);
        seen.refusedInARow = status === 503 ? seen.refusedInARow + 1 : 0;
        if (status === 200) seen.acknowledged.push(n);
      }
    }),
  );
  return seen;
}

// Full means refusing every account for a while, not just one batch: under
// the size limit a lone account may still fit in room a page has left.
const refusesAll = ({ refusedInARow }) => refusedInARow >= 4 * DEVICES;

for (const { name, storage: makeStorage } of ROOM_RUNS_OUT) {
  test(`${name} turns syncs into 503 until room is freed, and loses nothing acknowledged`, async (t) => {
    const storage = makeStorage();
    if (storage.skip) {
      t.skip(storage.skip);
      return;
    }
    const service = await startService(['--data', storage.folder, ...storage.options]);
    try {
      storage.fill();
      const full = await stream(service.base, 0, refusesAll);
      assert.deepEqual([...full.statuses].filter((s) => s !== 200 && s !== 503), []);

      storage.free();
      const freed = await stream(service.base, 1e6, ({ statuses }) => statuses.has(200));
      assert.ok(freed.statuses.has(200));

      service.process.kill('SIGTERM');
      assert.deepEqual(await service.exited, { code: 0, signal: null });
      const again = await startService(['--data', storage.folder]);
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
      storage.remove();
    }
  });
}
