// The desktop program's player key against tessmoor-serve over HTTPS on
// loopback (the service's certificate made by the tests' own authority):
// the page reaches the service through the content policy and the
// certificate check, hears "not found" for a key the service does not know,
// and the key it makes is an account that a second device can join. The
// page's own origin is another than the service's, so this also checks that
// the service lets it fetch a newer season calendar.
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:https';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { OLDER_SEASONS, startServer } from '../e2e/harness.mjs';
import { DesktopSession, eventually } from './desktop_session.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const certs = path.join(here, '..', 'update', 'certs');
const authority = readFileSync(path.join(certs, 'test-only-ca.pem'));

// Later than any edition the game is built with.
const NEWER_EDITION = '2999-01-01';

let session;
let server;
let data;

// A second device joining `player`: the service's status.
function join(player) {
  const body = JSON.stringify({
    game: 'tessmoor', delta: 0, seq: 1, inv: [], seasons: {}, join: true, player, device: 'nodedevice01',
  });
  return new Promise((resolve, reject) => {
    const sent = request(`${server.base}/api/sync`, {
      method: 'POST', ca: authority, headers: { 'Content-Type': 'application/json' },
    }, (reply) => {
      reply.resume();
      reply.on('end', () => resolve(reply.statusCode));
    });
    sent.on('error', reject);
    sent.end(body);
  });
}

before(async () => {
  data = mkdtempSync(path.join(tmpdir(), 'tessmoor-desktop-sync-'));
  session = await DesktopSession.start();
  const newerSeasons = path.join(data, 'newer_seasons.json');
  writeFileSync(newerSeasons, JSON.stringify({ ...JSON.parse(readFileSync(OLDER_SEASONS)), updated: NEWER_EDITION }));
  server = await startServer([
    '--cert', path.join(certs, 'test-only-localhost.pem'),
    '--key', path.join(certs, 'test-only-localhost.key'),
    '--data', data,
  ], { seasons: newerSeasons });
});

after(() => {
  server?.stop();
  session?.stop();
  rmSync(data, { recursive: true, force: true });
});

test('the desktop page syncs its key with the service over HTTPS', async () => {
  const run = session.launch({
    env: {
      TESSMOOR_TEST_SCRIPT: path.join(here, 'sync_probe.js'),
      TESSMOOR_TEST_SERVICE_BASE: server.base,
      TESSMOOR_TEST_TLS_CERT: path.join(certs, 'test-only-localhost.pem'),
    },
  });
  try {
    const { updated } = await run.report('calendar');
    assert.equal(updated, NEWER_EDITION, 'the page kept the calendar it fetched from the service');
    const unknown = await run.report('unknown key');
    assert.equal(unknown.toast, 'That key was not found. Check it and try again.');
    const { key } = await run.report('key');
    assert.match(key, /^PEL(-[0-9A-Z]{5}){4}$/);
    const player = `pk_${key.slice(4).replaceAll('-', '').toLowerCase()}`;
    assert.equal(await join('pk_22222222222222222222'), 404);
    assert.equal(await eventually('the account of the key', async () =>
      ((await join(player)) === 200 ? true : undefined)), true);
  } finally {
    await run.stop();
  }
});
