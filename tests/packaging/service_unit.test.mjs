// The game service's systemd unit: systemd itself reads it without a
// complaint, and it keeps the service in its own box.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const UNIT = fileURLToPath(new URL('../../packaging/tessmoor-serve.service', import.meta.url));
const SYSTEM_UNITS = '/usr/lib/systemd/system';

const hasAnalyzer = spawnSync('systemd-analyze', ['--version']).status === 0;

// A root folder with the system's own units, the unit and a stand-in for the
// program, so that `systemd-analyze verify --root` finds what the unit names.
function verifyRoot() {
  const root = mkdtempSync(path.join(tmpdir(), 'tessmoor-unit-'));
  mkdirSync(path.join(root, 'usr/bin'), { recursive: true });
  mkdirSync(path.join(root, 'etc/systemd/system'), { recursive: true });
  cpSync(SYSTEM_UNITS, path.join(root, SYSTEM_UNITS), { recursive: true });
  const program = path.join(root, 'usr/bin/tessmoor-serve');
  writeFileSync(program, '#!/bin/sh\n');
  chmodSync(program, 0o755);
  cpSync(UNIT, path.join(root, 'etc/systemd/system/tessmoor-serve.service'));
  return root;
}

test(
  'systemd-analyze verify reads the unit without a warning',
  { skip: hasAnalyzer ? false : 'systemd-analyze is not installed here (package systemd)' },
  () => {
    const root = verifyRoot();
    try {
      const run = spawnSync(
        'systemd-analyze',
        ['verify', '--man=no', `--root=${root}`, path.join(root, 'etc/systemd/system/tessmoor-serve.service')],
        { encoding: 'utf8' },
      );
      assert.equal(run.stderr + run.stdout, '');
      assert.equal(run.status, 0);
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  },
);

test('the unit runs the service as its own user in a read-only system with one state folder', () => {
  const settings = readFileSync(UNIT, 'utf8')
    .split('\n')
    .filter((line) => /^[A-Za-z]+=/.test(line));
  for (const expected of [
    'DynamicUser=yes',
    'StateDirectory=tessmoor-serve',
    'ProtectSystem=strict',
    'ProtectHome=yes',
    'PrivateTmp=yes',
    'NoNewPrivileges=yes',
    'CapabilityBoundingSet=',
    'KillSignal=SIGTERM',
  ]) {
    assert.ok(settings.includes(expected), `${expected} is missing`);
  }
});
