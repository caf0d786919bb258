// Answers taken slowly from tessmoor-serve: an update package read at a
// slow but steady rate arrives whole however long that takes, and a reader
// who stops reading is dropped and gives its worker back. Node and the
// program only; each test has a server of its own, so they run together.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { once } from 'node:events';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { describe, test } from 'node:test';

import { startServer } from './harness.mjs';

const MIB = 1024 * 1024;
const PACKAGE_PATH = '/updates/tessmoor/tessmoor-0.2.5.zip';

// A server whose updates folder holds one package of `size` random bytes;
// both go when the test ends.
async function serverWithPackage(t, size) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'tessmoor-updates-'));
  const bytes = randomBytes(size);
  writeFileSync(path.join(folder, path.basename(PACKAGE_PATH)), bytes);
  const server = await startServer(['--updates', folder]);
  t.after(() => {
    server.stop();
    rmSync(folder, { recursive: true, force: true });
  });
  return { server, bytes, port: Number(new URL(server.base).port) };
}

// The body of a GET, read at no more than `rate` bytes a second: the
// response is paused whenever it runs ahead of that pace.
function throttledGet(url, rate) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { agent: false }, (response) => {
        const chunks = [];
        let received = 0;
        const started = performance.now();
        response.on('data', (chunk) => {
          chunks.push(chunk);
          received += chunk.length;
          const ahead = (received / rate) * 1000 - (performance.now() - started);
          if (ahead > 0) {
            response.pause();
            setTimeout(() => response.resume(), ahead);
          }
        });
        response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(chunks) }));
        response.on('error', reject);
      })
      .on('error', reject);
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(condition) {
  while (!condition()) await sleep(100);
}

const openDescriptors = (pid) => readdirSync(`/proc/${pid}/fd`).length;

// Everything a paused connection still gets once it reads again, until it
// ends or is reset.
function restOf(socket) {
  return new Promise((resolve) => {
    let received = 0;
    socket.on('data', (chunk) => (received += chunk.length));
    socket.on('error', () => {});
    socket.on('close', () => resolve(received));
    socket.resume();
  });
}

describe('slow readers', { concurrency: true }, () => {
  test('an update package read at 1 MiB/s for 40 s arrives whole', async (t) => {
    // Far longer than any fixed time for a whole answer would allow.
    const { server, bytes } = await serverWithPackage(t, 40 * MIB);
    const answer = await throttledGet(`${server.base}${PACKAGE_PATH}`, MIB);
    assert.equal(answer.status, 200);
    assert.equal(answer.body.length, bytes.length);
    assert.ok(answer.body.equals(bytes), 'the same bytes');
  });

  test('a reader who stops reading is dropped, and its worker serves others', async (t) => {
    // More than the socket buffers on both sides hold, so the server has to wait.
    const { server, bytes, port } = await serverWithPackage(t, 16 * MIB);
    const before = openDescriptors(server.pid);
    const socket = net.connect({ host: '127.0.0.1', port });
    await once(socket, 'connect');
    socket.pause();
    socket.write(`GET ${PACKAGE_PATH} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);

    await until(() => openDescriptors(server.pid) > before);
    await until(() => openDescriptors(server.pid) === before);
    const received = await restOf(socket);
    assert.ok(received < bytes.length, `cut off after ${received} of ${bytes.length} bytes`);

    const answer = await throttledGet(`${server.base}/`, 64 * MIB);
    assert.equal(answer.status, 200);
  });
});
