// What tessmoor-serve lets a client do: the limits an attacker meets, and
// the only other origin it opens the game service to.
import assert from 'node:assert/strict';
import http from 'node:http';
import net from 'node:net';
import { after, before, describe, test } from 'node:test';

import { startServer } from './harness.mjs';

const DESKTOP_ORIGIN = 'tessmoor://tessmoor.localhost';

let server;
let port;

before(async () => {
  server = await startServer();
  port = Number(new URL(server.base).port);
});

after(() => server?.stop());

// One request on a connection of its own: { status, headers, body }.
function request(method, path, { headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = http.request({ host: '127.0.0.1', port, method, path, headers, agent: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }),
      );
    });
    outgoing.on('error', reject);
    if (body !== undefined) outgoing.write(body);
    outgoing.end();
  });
}

// A connection that is open once the server has accepted it.
function connect() {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: '127.0.0.1', port }, () => resolve(socket));
    socket.on('error', reject);
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('limits', () => {
  test('a client that sends its head one byte every 2 s is cut off, while another is served', async () => {
    const head = `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUser-Agent: slow\r\n\r\n`;
    const socket = await connect();
    let received = '';
    socket.on('data', (chunk) => (received += chunk));
    const closed = new Promise((resolve) => socket.on('close', resolve));
    socket.on('error', () => {});

    let sent = 0;
    let cutOff = false;
    closed.then(() => (cutOff = true));
    const dripping = (async () => {
      while (!cutOff && sent < head.length) {
        socket.write(head[sent++]);
        await sleep(2000);
      }
    })();

    await sleep(3000);
    const other = await request('GET', '/');
    assert.equal(other.status, 200, 'another client is served while the slow one dribbles');

    await closed;
    await dripping;
    assert.ok(sent < head.length, `cut off after ${sent} of ${head.length} bytes`);
    assert.ok(!received.includes(' 200 '), 'the slow head is never answered');
  });

  test('300 idle connections do not keep a request from being answered', async () => {
    const idle = [];
    try {
      for (let i = 0; i < 300; i++) idle.push(await connect());
      for (const socket of idle) socket.on('error', () => {});
      const answer = await request('GET', '/');
      assert.equal(answer.status, 200);
      assert.match(answer.body, /<title>/);
    } finally {
      for (const socket of idle) socket.destroy();
    }
  });

  test('only Host headers naming this machine are answered', async () => {
    for (const [host, status] of [
      [`127.0.0.1:${port}`, 200],
      ['127.0.0.1', 200],
      [`localhost:${port}`, 200],
      ['LOCALHOST', 200],
      [`[::1]:${port}`, 200],
      ['evil.example', 421],
      [`evil.example:${port}`, 421],
      [`localhost.evil.example:${port}`, 421],
      ['tessmoor.localhost', 421],
    ]) {
      const answer = await request('GET', '/', { headers: { Host: host } });
      assert.equal(answer.status, status, host);
      if (status !== 200) assert.doesNotMatch(answer.body, /<title>/, host);
    }
  });

  test('a request body over 64 KiB is refused with 413, with or without a length', async () => {
    const big = 'x'.repeat(70 * 1024);
    const sized = await request('POST', '/api/sync', {
      headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(big) },
      body: big,
    });
    assert.equal(sized.status, 413);
    const chunked = await request('POST', '/api/sync', {
      headers: { 'Content-Type': 'application/json', 'Transfer-Encoding': 'chunked' },
      body: big,
    });
    assert.equal(chunked.status, 413);
  });
});

describe('other origins', () => {
  const preflight = (path, origin) =>
    request('OPTIONS', path, {
      headers: {
        ...(origin ? { Origin: origin } : {}),
        'Access-Control-Request-Method': 'POST',
        'Access-Control-Request-Headers': 'content-type',
      },
    });

  test('the desktop page may send JSON to the exchanges', async () => {
    for (const path of ['/api/sync', '/api/hello']) {
      const answer = await preflight(path, DESKTOP_ORIGIN);
      assert.ok(answer.status >= 200 && answer.status < 300, `${path}: ${answer.status}`);
      assert.equal(answer.headers['access-control-allow-origin'], DESKTOP_ORIGIN, path);
      assert.equal(answer.headers['access-control-allow-methods'], 'POST', path);
      assert.equal(answer.headers['access-control-allow-headers'], 'Content-Type', path);
    }
  });

  test('no other origin, and no other path, is opened', async () => {
    for (const [path, origin] of [
      ['/api/sync', 'https://evil.example'],
      ['/api/sync', 'http://tessmoor.localhost'],
      ['/api/sync', 'null'],
      ['/api/sync', undefined],
      ['/api/hello', 'https://evil.example'],
      ['/seasons.json', DESKTOP_ORIGIN],
      ['/', DESKTOP_ORIGIN],
    ]) {
      const answer = await preflight(path, origin);
      assert.equal(answer.headers['access-control-allow-origin'], undefined, `${path} from ${origin}`);
      assert.ok(answer.status >= 400, `${path} from ${origin}: ${answer.status}`);
    }
  });

  test('answers to the exchanges name the desktop origin only when it asked', async () => {
    for (const [origin, allowed] of [
      [DESKTOP_ORIGIN, DESKTOP_ORIGIN],
      ['https://evil.example', undefined],
      [undefined, undefined],
    ]) {
      const answer = await request('POST', '/api/hello', {
        headers: { 'Content-Type': 'text/plain', ...(origin ? { Origin: origin } : {}) },
        body: '{}',
      });
      assert.equal(answer.headers['access-control-allow-origin'], allowed, String(origin));
    }
    const page = await request('GET', '/', { headers: { Origin: DESKTOP_ORIGIN } });
    assert.equal(page.headers['access-control-allow-origin'], undefined);
  });
});
