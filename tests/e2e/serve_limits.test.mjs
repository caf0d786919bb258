// What tessmoor-serve lets a client do: the limits an attacker meets, and
// the only other origins it opens the game service to.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import net from 'node:net';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { startServer } from './harness.mjs';

// The desktop page's origin in the Linux program and in the Windows one.
const DESKTOP_ORIGINS = ['tessmoor://tessmoor.localhost', 'http://tessmoor.localhost'];
const [DESKTOP_ORIGIN] = DESKTOP_ORIGINS;

let server;
let port;

before(async () => {
  server = await startServer();
  port = Number(new URL(server.base).port);
});

after(() => server?.stop());

// How long a request may wait and still count as served at once: well
// under the 5 s a request head may take, which is how long a worker held by
// a slow head would keep it waiting.
const STILL_SERVED_MS = 2500;

// One request on a connection of its own: { status, headers, body }.
function request(method, path, { headers = {}, body, to = port } = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = http.request({ host: '127.0.0.1', port: to, method, path, headers, agent: false }, (response) => {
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

// A connection that is open once the system has taken it (the server may
// not have accepted it yet).
function connect(to = port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: '127.0.0.1', port: to }, () => resolve(socket));
    socket.on('error', reject);
  });
}

// Connections that do nothing; closed by the server in time.
async function idleConnections(count, to = port) {
  const idle = [];
  for (let i = 0; i < count; i++) {
    const socket = await connect(to);
    socket.on('error', () => {});
    idle.push(socket);
  }
  return idle;
}

// Everything a connection receives until it closes.
function untilClosed(socket) {
  return new Promise((resolve) => {
    let text = '';
    socket.on('data', (chunk) => (text += chunk));
    socket.on('error', () => {});
    socket.on('close', () => resolve(text));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The processor time a process has used, in seconds (/proc counts it in
// hundredths).
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ').at(-1).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

// Runs `stretch` and measures the share of one core the server used meanwhile.
async function cpuShareDuring(pid, stretch) {
  const cpuBefore = cpuSeconds(pid);
  const started = performance.now();
  await stretch();
  return (cpuSeconds(pid) - cpuBefore) / ((performance.now() - started) / 1000);
}

// A request that must be answered while attackers are at work.
async function servedAtOnce(what) {
  const started = performance.now();
  const answer = await request('GET', '/');
  const waited = performance.now() - started;
  assert.equal(answer.status, 200, what);
  assert.ok(waited < STILL_SERVED_MS, `${what}: answered after ${Math.round(waited)} ms`);
  return waited;
}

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
    const idle = await idleConnections(300);
    try {
      const answer = await request('GET', '/');
      assert.equal(answer.status, 200);
      assert.match(answer.body, /<title>/);
    } finally {
      for (const socket of idle) socket.destroy();
    }
  });

  test('40 clients that send their heads a byte a second, and come back when cut off, hold no worker', async (t) => {
    const head = `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUser-Agent: slow\r\n\r\n`;
    let dripping = true;
    let cutOff = 0;
    let answered = 0;
    const dribble = async () => {
      while (dripping) {
        const socket = await connect();
        const closed = untilClosed(socket);
        let open = true;
        closed.then((text) => {
          open = false;
          if (text.includes(' 200 ')) answered++;
        });
        for (let sent = 0; dripping && open && sent < head.length; sent++) {
          socket.write(head[sent]);
          await sleep(1000);
        }
        if (!open) cutOff++;
        socket.destroy();
        await closed;
      }
    };
    const dribblers = Array.from({ length: 40 }, dribble);
    try {
      const waits = [];
      // Before the first of them is cut off, and while they come back.
      for (const pause of [1500, 5000, 2000]) {
        await sleep(pause);
        waits.push(await servedAtOnce(`after ${pause} ms more`));
      }
      t.diagnostic(`answered in ${waits.map(Math.round).join(', ')} ms`);
    } finally {
      dripping = false;
      await Promise.all(dribblers);
    }
    assert.ok(cutOff >= 40, `${cutOff} slow heads cut off`);
    assert.equal(answered, 0, 'no slow head is answered');
  });

  test('a request head over 16 KiB is refused with 431 and its connection closed', async () => {
    // A head of exactly `bytes` bytes, in short header lines (httplib takes
    // any number of them), with its blank line when `finished`.
    const headOf = (bytes, finished) => {
      const start = `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n`;
      const end = finished ? '\r\n' : '';
      const line = `X-Pad: ${'a'.repeat(41)}\r\n`;
      let pad = '';
      while (start.length + pad.length + end.length + 2 * line.length <= bytes) pad += line;
      const rest = bytes - start.length - pad.length - end.length;
      return `${start}${pad}X-Last: ${'a'.repeat(rest - 10)}\r\n${end}`;
    };
    for (const [bytes, finished, status] of [
      [15 * 1024, true, 200],
      [16 * 1024, true, 200],
      [16 * 1024 + 1, true, 431],
      [64 * 1024, true, 431],
      // Refused as soon as 16 KiB have come, not when the head time is up.
      [16 * 1024 + 100, false, 431],
    ]) {
      const head = headOf(bytes, finished);
      assert.equal(head.length, bytes);
      const socket = await connect();
      const closed = untilClosed(socket);
      socket.write(head);
      assert.match(await closed, new RegExp(`^HTTP/1.1 ${status} `), `a head of ${bytes} bytes`);
    }
  });

  test('a next head that comes partly with the last request and partly later is answered', async () => {
    const socket = await connect();
    const closed = untilClosed(socket);
    socket.write(`GET /seasons.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET / HTTP/1.1\r\nHo`);
    await sleep(500);
    socket.write('st: 127.0.0.1\r\nConnection: close\r\n\r\n');
    assert.deepEqual((await closed).match(/^HTTP\/1.1 \d+/gm), ['HTTP/1.1 200', 'HTTP/1.1 200']);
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

  test('a sync or hello nested 10,000 deep is refused with 400, and the next request is served', async () => {
    const DEPTH = 10_000;
    const sync = (seq) => ({
      game: 'tessmoor',
      delta: 5,
      seq,
      join: false,
      player: 'pk_0123456789abcdefghjk',
      device: 'devicealpha1',
    });
    // A record with `deep` as its first field, read before the record's own fields.
    const withDeepFirst = (record, field, deep) => `{"${field}":${deep},${JSON.stringify(record).slice(1)}`;
    const send = (path, body) => request('POST', path, { headers: { 'Content-Type': 'application/json' }, body });
    let seq = 0;
    for (const [kind, deep] of [
      ['lists', '['.repeat(DEPTH) + ']'.repeat(DEPTH)],
      ['objects', '{"a":'.repeat(DEPTH - 1) + '{}' + '}'.repeat(DEPTH - 1)],
    ]) {
      for (const [path, body] of [
        ['/api/sync', withDeepFirst(sync(++seq), 'seasons', deep)],
        ['/api/hello', withDeepFirst({ g: 'tessmoor', p: 'web', n: 0 }, 'x', deep)],
      ]) {
        const refused = await send(path, body);
        assert.equal(refused.status, 400, `${path} with ${kind} ${DEPTH} deep`);
        const next = await send('/api/sync', JSON.stringify(sync(++seq)));
        assert.equal(next.status, 200, `the sync after ${path} with ${kind}`);
        assert.match(next.body, /^\{"gems":\d+/);
      }
    }
  });
});

describe('crowds', () => {
  test('more connections than the cap of 1000 wait, and a request is served once they go', async (t) => {
    const idle = [];
    try {
      const share = await cpuShareDuring(server.pid, async () => {
        idle.push(...(await idleConnections(1100)));
        let answered = false;
        const waiting = request('GET', '/').then((answer) => ((answered = true), answer));
        await sleep(1000);
        assert.equal(answered, false, 'the request waits in the listen backlog while 1000 are open');
        for (const socket of idle) socket.destroy();
        assert.equal((await waiting).status, 200);
      });
      t.diagnostic(`the server used ${Math.round(share * 100)} % of a core`);
      assert.ok(share < 0.3, `the server used ${Math.round(share * 100)} % of a core`);
    } finally {
      for (const socket of idle) socket.destroy();
    }
    await servedAtOnce('after the crowd');
  });

  test('when the server has no descriptor left it waits without spinning, and serves once they are free', async (t) => {
    const crowded = await startServer();
    const to = Number(new URL(crowded.base).port);
    const idle = [];
    try {
      // Served once before, as a server that runs out of descriptors has
      // (the sanitizers' first checks of a kind need a descriptor of their own).
      assert.equal((await request('GET', '/', { to })).status, 200);
      execFileSync('prlimit', ['--pid', String(crowded.pid), '--nofile=48:']);
      const share = await cpuShareDuring(crowded.pid, async () => {
        idle.push(...(await idleConnections(200, to)));
        await sleep(3000);
      });
      const taken = readdirSync(`/proc/${crowded.pid}/fd`).length;
      assert.ok(taken >= 48, `${taken} descriptors taken: the server is out of them`);
      t.diagnostic(`out of descriptors, the server used ${Math.round(share * 100)} % of a core`);
      assert.ok(share < 0.3, `the server used ${Math.round(share * 100)} % of a core`);
      for (const socket of idle) socket.destroy();
      assert.equal((await request('GET', '/', { to })).status, 200);
    } finally {
      for (const socket of idle) socket.destroy();
      crowded.stop();
    }
  });
});

describe('HTTPS', () => {
  const certs = fileURLToPath(new URL('../update/certs/', import.meta.url));
  let secure;

  before(async () => {
    secure = await startServer([
      '--cert',
      `${certs}test-only-localhost.pem`,
      '--key',
      `${certs}test-only-localhost.key`,
    ]);
  });

  after(() => secure?.stop());

  // GET / through `agent`: { status, reused } (whether a kept connection carried it).
  const secureGet = (agent) =>
    new Promise((resolve, reject) => {
      const outgoing = https.get(`${secure.base}/`, { agent }, (response) => {
        response.resume();
        response.on('end', () => resolve({ status: response.statusCode, reused: outgoing.reusedSocket }));
      });
      outgoing.on('error', reject);
    });

  test('40 clients that stall in the TLS handshake hold no worker; a kept connection is answered again', async () => {
    const stalled = await idleConnections(40, Number(new URL(secure.base).port));
    // A handshake record begun and never finished.
    for (const socket of stalled) socket.write(Buffer.from([0x16, 0x03, 0x01, 0x02, 0x00, 0x01]));
    const agent = new https.Agent({ keepAlive: true, maxSockets: 1, ca: readFileSync(`${certs}test-only-ca.pem`) });
    try {
      for (const reused of [false, true]) {
        const started = performance.now();
        const answer = await secureGet(agent);
        const waited = performance.now() - started;
        assert.deepEqual(answer, { status: 200, reused });
        assert.ok(waited < STILL_SERVED_MS, `answered after ${Math.round(waited)} ms`);
      }
    } finally {
      agent.destroy();
      for (const socket of stalled) socket.destroy();
    }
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

  test('the desktop pages may send JSON to the exchanges', async () => {
    for (const origin of DESKTOP_ORIGINS) {
      for (const path of ['/api/sync', '/api/hello']) {
        const answer = await preflight(path, origin);
        assert.ok(answer.status >= 200 && answer.status < 300, `${path} from ${origin}: ${answer.status}`);
        assert.equal(answer.headers['access-control-allow-origin'], origin, path);
        assert.equal(answer.headers['access-control-allow-methods'], 'POST', path);
        assert.equal(answer.headers['access-control-allow-headers'], 'Content-Type', path);
      }
    }
  });

  test('no other origin, and no other path, is opened', async () => {
    for (const [path, origin] of [
      ['/api/sync', 'https://evil.example'],
      ['/api/sync', 'https://tessmoor.localhost'],
      ['/api/sync', 'http://tessmoor.localhost:8080'],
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

  test('answers to the exchanges and the calendar name a desktop origin only when it asked', async () => {
    for (const [origin, allowed] of [
      ...DESKTOP_ORIGINS.map((desktop) => [desktop, desktop]),
      ['https://evil.example', undefined],
      [undefined, undefined],
    ]) {
      const headers = origin ? { Origin: origin } : {};
      const hello = await request('POST', '/api/hello', {
        headers: { 'Content-Type': 'text/plain', ...headers },
        body: '{}',
      });
      assert.equal(hello.headers['access-control-allow-origin'], allowed, `hello from ${origin}`);
      const calendar = await request('GET', '/seasons.json', { headers });
      assert.equal(calendar.headers['access-control-allow-origin'], allowed, `calendar from ${origin}`);
    }
    for (const path of ['/', '/index.html', '/updates/tessmoor/linux.json']) {
      const other = await request('GET', path, { headers: { Origin: DESKTOP_ORIGINS[1] } });
      assert.equal(other.headers['access-control-allow-origin'], undefined, path);
    }
  });
});
