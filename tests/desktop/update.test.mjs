// Signed self-updates of the real program under Xvfb, against tessmoor-serve
// over HTTPS on loopback with the tests' own certificate authority. The
// package is the program itself, released with `tessmoor-cli release` and
// the test-only key (the refusals sign by hand with minisign); a test build
// started with TESSMOOR_TEST_VERSION=0.2.3 takes it for a newer version, and
// the program it starts again runs as the build's own.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { startServer } from '../e2e/harness.mjs';
import { DesktopSession, eventually, shellProgram } from './desktop_session.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const certs = path.join(here, '..', 'update', 'certs');
const keys = path.join(here, '..', 'update', 'keys');
const screenshotDir = process.env.TESSMOOR_SCREENSHOTS ?? path.resolve('build/screenshots');
const screenshotTool = process.env.TESSMOOR_WINDOW_SCREENSHOT;
const BUILT_VERSION = '0.2.4';
const PACKAGE_NAME = `tessmoor-${BUILT_VERSION}`;

let session;
let server;
let folder;

// The Base64 of the minisign signature file of `file`.
function signature(file, { key = 'test-only-update', trustedComment = `version:${BUILT_VERSION}` } = {}) {
  const signed = path.join(folder, 'package.minisig');
  execFileSync('minisign', ['-S', '-s', path.join(keys, `${key}.key`), '-m', file, '-x', signed, '-t', trustedComment]);
  return readFileSync(signed).toString('base64');
}

// What the service offers: a manifest (null for none, '' for "no update").
function offer(manifest) {
  const file = path.join(folder, 'updates', 'linux.json');
  rmSync(file, { force: true });
  if (manifest !== null) writeFileSync(file, typeof manifest === 'string' ? manifest : JSON.stringify(manifest));
}

// Publishes the program into the served folder as the maker does.
function release() {
  const program = process.env.TESSMOOR_CLI;
  assert.ok(program, 'TESSMOOR_CLI names the built tessmoor-cli');
  const answer = execFileSync(program, [
    'release', '--package', shellProgram(), '--version', BUILT_VERSION, '--notes', 'A test release',
    '--platform', 'linux', '--url', `${server.base}/updates/tessmoor`, '--out', path.join(folder, 'updates'),
    '--key', path.join(keys, 'test-only-update.key'), '--public-key', path.join(keys, 'test-only-update.pub'),
  ], { input: '' });
  assert.equal(JSON.parse(answer).released, true, answer.toString());
}

function manifestFor(sig) {
  return {
    version: BUILT_VERSION,
    notes: 'A test release',
    platforms: { 'linux-x86_64': { url: `${server.base}/updates/tessmoor/${PACKAGE_NAME}`, signature: sig } },
  };
}

// A copy of the program in a folder it may replace itself in.
function installedCopy() {
  const bin = mkdtempSync(path.join(folder, 'install-'));
  const program = path.join(bin, 'tessmoor');
  copyFileSync(shellProgram(), program);
  return program;
}

function launch(program, { serviceBase = server.base } = {}) {
  return session.launch({
    program,
    env: {
      TESSMOOR_TEST_VERSION: '0.2.3',
      TESSMOOR_TEST_SERVICE_BASE: serviceBase,
      TESSMOOR_TEST_CA: path.join(certs, 'test-only-ca.pem'),
      TESSMOOR_TEST_TLS_CERT: path.join(certs, 'test-only-localhost.pem'),
    },
  });
}

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'tessmoor-update-'));
  mkdirSync(path.join(folder, 'updates'));
  copyFileSync(shellProgram(), path.join(folder, 'updates', PACKAGE_NAME));
  session = await DesktopSession.start();
  server = await startServer([
    '--cert', path.join(certs, 'test-only-localhost.pem'),
    '--key', path.join(certs, 'test-only-localhost.key'),
    '--updates', path.join(folder, 'updates'),
  ]);
});

after(() => {
  server?.stop();
  session?.stop();
  rmSync(folder, { recursive: true, force: true });
});

test('a release made with tessmoor-cli is installed under the notice, and the game starts again with its progress', async () => {
  release();
  const program = installedCopy();
  const before = statSync(program).ino;
  const run = launch(program);
  try {
    const first = await run.report('storage');
    const notice = await run.report('notice');
    assert.equal(notice.text.includes(`Updating tessmoor to version ${BUILT_VERSION}\u2026`), true, notice.text);
    if (screenshotTool) {
      mkdirSync(screenshotDir, { recursive: true });
      const window = await run.window(session).catch(() => undefined);
      if (window) await session.x(screenshotTool, window, path.join(screenshotDir, 'desktop-update-notice.png'), '40', '80').catch(() => {});
    }
    assert.deepEqual(await run.end({ within: 60000 }), { code: 0, signal: null });
    assert.notEqual(statSync(program).ino, before, 'the executable was replaced');
    assert.equal((statSync(program).mode & 0o111) !== 0, true);

    // The program started again: it finds the first run's progress, and,
    // running as the build's version, nothing newer to install.
    const again = await eventually('the restarted program', () =>
      run.reports.filter((report) => report.word === 'storage')[1], { tries: 900 });
    assert.equal(again.stored, first.written);
    const outcome = await eventually('its update check', () =>
      run.reports.filter((report) => report.word === 'update').at(-1)?.outcome === 'current' ? true : undefined, { tries: 900 });
    assert.equal(outcome, true);
  } finally {
    // The restarted program is in a session of its own.
    try {
      execFileSync('pkill', ['-KILL', '-f', program], { stdio: 'ignore' });
    } catch {
      // It has ended already.
    }
    await run.stop();
  }
});

const refusals = [
  {
    name: 'a package signed with another key',
    serve: () => offer(manifestFor(signature(path.join(folder, 'updates', PACKAGE_NAME), { key: 'test-only-other' }))),
    word: 'error: The signature was created with a different key than the one provided',
    noticeShown: true,
  },
  {
    name: 'a manifest whose version the signature does not name',
    serve: () => offer(manifestFor(signature(path.join(folder, 'updates', PACKAGE_NAME), { trustedComment: 'version:0.2.5' }))),
    word: 'error: The update was signed for version 0.2.5 but the update endpoint announced version 0.2.4. ' +
      'The endpoint response may have been tampered with to force installing a different release.',
    noticeShown: true,
  },
  { name: 'a 404', serve: () => offer(null), word: 'error: Could not fetch a valid release JSON from the remote' },
  { name: 'a 204', serve: () => offer(''), word: 'current' },
  { name: 'an offline service', serve: () => offer(null), serviceBase: 'https://127.0.0.1:9', word: /^error: .+/ },
];

for (const refusal of refusals) {
  test(`${refusal.name}: the game stays up, with no notice left over`, async () => {
    refusal.serve();
    const program = installedCopy();
    const before = readFileSync(program);
    const run = launch(program, { serviceBase: refusal.serviceBase ?? server.base });
    try {
      const outcome = await eventually('the outcome word', () =>
        run.reports.find((report) => report.word === 'update'), { tries: 900 });
      if (refusal.word instanceof RegExp) assert.match(outcome.outcome, refusal.word);
      else assert.equal(outcome.outcome, refusal.word);
      assert.equal(outcome.notice, false);
      assert.equal(run.reports.some((report) => report.word === 'notice'), refusal.noticeShown === true);
      if (refusal.noticeShown) {
        assert.deepEqual(outcome.toasts, ['The update could not be installed. The game will try again next time.']);
      }
      assert.equal(run.child.exitCode, null, 'the game is still running');
      assert.deepEqual(readFileSync(program), before);
    } finally {
      await run.stop();
    }
  });
}
