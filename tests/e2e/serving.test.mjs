// What tessmoor-serve answers, as a browser would ask.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { startServer } from './harness.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

const get = (path) => fetch(`${server.base}${path}`);
const POLICY_START =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:; " +
  "font-src 'self'; connect-src 'self' ipc:";

async function skeleton() {
  return (await get('/')).text();
}

describe('serving the page', () => {
  test('the root and paths that name no file give the skeleton with the content policy', async () => {
    const page = await skeleton();
    for (const path of ['/', '/index.html', '/levels', '/levels/', '/index', '/?x=1#top', '/tessmoor/', '/tessmoor']) {
      const response = await get(path);
      assert.equal(response.status, 200, path);
      assert.equal(response.headers.get('content-type'), 'text/html;charset=utf-8', path);
      assert.ok(response.headers.get('content-security-policy').startsWith(POLICY_START), path);
      assert.equal(await response.text(), page, path);
    }
    assert.match(page, /<title>tessmoor: Mahjong - a pelmora game<\/title>/);
  });

  test('hashed files are served by the names the skeleton gives them, query text or not', async () => {
    const page = await skeleton();
    const style = page.match(/href="\.\/assets\/(index-[A-Za-z0-9_]{8}\.css)"/)[1];
    const script = page.match(/src="\.\/assets\/(index-[A-Za-z0-9_]{8}\.js)"/)[1];
    for (const [path, type] of [
      [`/assets/${style}?v=2`, 'text/css'],
      [`/assets/${style}`, 'text/css'],
      [`/assets/${script}`, 'text/javascript'],
    ]) {
      const response = await get(path);
      assert.equal(response.status, 200, path);
      assert.equal(response.headers.get('content-type'), type, path);
      assert.equal(response.headers.get('content-security-policy'), null, path);
    }
    const css = await (await get(`/assets/${style}`)).text();
    const fonts = [...css.matchAll(/url\(\.\/(fredoka-latin-(?:600|700)-normal-[A-Za-z0-9_]{8}\.woff2?)\)/g)].map((m) => m[1]);
    assert.equal(fonts.length, 4, css.slice(0, 200));
    for (const font of fonts) {
      const response = await get(`/assets/${font}`);
      assert.equal(response.headers.get('content-type'), font.endsWith('2') ? 'font/woff2' : 'font/woff', font);
    }
    const js = await (await get(`/assets/${script}`)).text();
    const wasm = js.match(/index-[A-Za-z0-9_]{8}\.wasm/)[0];
    assert.equal((await get(`/assets/${wasm}`)).headers.get('content-type'), 'application/wasm');
  });

  test('a file the page does not have is not found, never the skeleton', async () => {
    for (const path of ['/assets/index-XXXXXXXX.js', '/assets/', '/no/such/file.js', '/robots.txt']) {
      const response = await get(path);
      assert.equal(response.status, 404, path);
      assert.equal(response.headers.get('content-type'), 'text/plain;charset=utf-8', path);
    }
  });

  test("the game's folder answers the page's files too, as a challenge's address needs", async () => {
    const page = await skeleton();
    const style = page.match(/href="\.\/assets\/(index-[A-Za-z0-9_]{8}\.css)"/)[1];
    const answer = await get(`/tessmoor/assets/${style}`);
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get('content-type'), 'text/css');
    assert.equal((await get('/tessmoor/assets/index-XXXXXXXX.css')).status, 404);
  });

  test('images, manifest and worker have their own media types and no policy header', async () => {
    for (const [path, type] of [
      ['/favicon.svg', 'image/svg+xml'],
      ['/pelmora-mark.svg', 'image/svg+xml'],
      ['/icon-192.png', 'image/png'],
      ['/icon-512.png', 'image/png'],
      ['/manifest.webmanifest', 'application/manifest+json'],
      ['/sw.js', 'text/javascript'],
    ]) {
      const response = await get(path);
      assert.equal(response.status, 200, path);
      assert.equal(response.headers.get('content-type'), type, path);
      assert.equal(response.headers.get('content-security-policy'), null, path);
      assert.ok((await response.arrayBuffer()).byteLength > 0, path);
    }
  });

  test('hostile paths stay inside the table: the skeleton, or not found', async () => {
    const page = await skeleton();
    for (const [path, status] of [
      ['/../../etc/passwd', 200],
      ['/%2e%2e/%2e%2e/etc/passwd', 200],
      ['/%zz', 200],
      ['/%', 200],
      ['/a%00b', 404],
      ['/' + 'x'.repeat(6000), 404],
    ]) {
      const response = await get(path);
      assert.equal(response.status, status, path.slice(0, 40));
      if (status === 200) assert.equal(await response.text(), page, path.slice(0, 40));
    }
  });
});
