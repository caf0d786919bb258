// The player key against the real game service on loopback: two browser
// contexts stand for two devices. A gets a key, claims its gift, buys a
// look and syncs; B types A's key and receives it all, keeping its own
// gems. Unknown keys, a stopped service, syncing on hiding and the daily
// hello are pressed for real too.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { makeClusters } from '../service/postgres_cluster.mjs';
import { saveScreenshot, servedPageSession, startServer } from './harness.mjs';

const META_KEY = 'pelmora.pm.tessmoor';
const SIZES = [
  { name: 'desktop', width: 1280, height: 720 },
  { name: 'phone', width: 400, height: 800 },
];

const session = servedPageSession();

// A device: a fresh context whose meta record starts with `gems` earned on
// it and not yet synchronised, with the requests it sends to the service
// counted; served by the session's service unless `base` names another.
async function device({ gems = 0, size = SIZES[0], query = '?debug', automated = true, base = null } = {}) {
  const context = await session.browser.newContext({ viewport: size, reducedMotion: 'reduce' });
  const page = await context.newPage();
  await page.addInitScript(
    ([key, count, asPlayer]) => {
      if (count > 0 && !localStorage.getItem(key))
        localStorage.setItem(key, JSON.stringify({ v: 1, gems: count, pend: count }));
      if (asPlayer) Object.defineProperty(navigator, 'webdriver', { get: () => false });
    },
    [META_KEY, gems, !automated],
  );
  const sent = { sync: 0, hello: 0 };
  page.on('request', (request) => {
    if (request.url().endsWith('/api/sync')) sent.sync += 1;
    if (request.url().endsWith('/api/hello')) sent.hello += 1;
  });
  await page.goto(`${base ?? session.server.base}/${query}`);
  await page.waitForSelector('#ui .menu .pm-bar');
  return { page, context, sent };
}

const press = (page, selector) => page.locator(selector).first().click();
const gems = (page) => page.locator('#pm .pm-pill b').first().innerText();
const lastToast = (page) => page.locator('#pm-toasts .pm-toast').last().innerText();
const openKeyTab = async (page) => {
  await press(page, '.pm-bar [data-pm="shop"]');
  await press(page, '#pm [data-pm="tab"][data-arg="key"]');
};
const typeKey = async (page, text) => {
  await page.locator('#pm-keyin').fill(text);
  await press(page, '#pm [data-pm="usekey"]');
};
// As when the player switches to another window.
const hide = (page) =>
  page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });

// A gets a key, takes its gift, buys a look and syncs; B uses the key.
async function carryToSecondDevice(base = null) {
  const a = await device({ gems: 300, base });
  await openKeyTab(a.page);
  await saveScreenshot(a.page, 'sync-key-off-desktop');
  await press(a.page, '#pm [data-pm="makekey"]');
  await a.page.waitForSelector('#pm-keytext');
  const key = await a.page.locator('#pm-keytext').innerText();
  assert.match(key, /^PEL(-[0-9A-Z]{5}){4}$/);
  await saveScreenshot(a.page, 'sync-key-on-desktop');

  await a.page.locator('#pm').click({ position: { x: 3, y: 3 } });
  await press(a.page, '.pm-bar [data-pm="daily"]');
  await press(a.page, '#pm [data-pm="take-daily"]');
  await press(a.page, '#pm [data-pm="shop"]');
  await press(a.page, '#pm [data-pm="tab"][data-arg="looks"]');
  await press(a.page, '#pm [data-pm="buy"][data-arg="aurora-tiles"]');
  assert.equal(await gems(a.page), '10');
  const before = a.sent.sync;
  const answered = a.page.waitForResponse((response) => response.url().endsWith('/api/sync'));
  await hide(a.page);
  assert.equal((await answered).status(), 200);
  assert.equal(a.sent.sync, before + 1);

  const b = await device({ gems: 25, size: SIZES[1], base });
  await openKeyTab(b.page);
  await typeKey(b.page, `  ${key.toLowerCase().replaceAll('-', ' ')} `);
  await b.page.waitForFunction(() => /Welcome back!/.test(document.getElementById('pm-toasts')?.innerText ?? ''));
  assert.equal(await b.page.locator('#pm-keytext').innerText(), key);
  assert.equal(await gems(b.page), '35');
  await saveScreenshot(b.page, 'sync-key-on-phone');
  await press(b.page, '#pm [data-pm="tab"][data-arg="looks"]');
  assert.equal(await b.page.locator('#pm [data-pm="equip"][data-arg="aurora-tiles"]').count(), 1);
  await press(b.page, '#pm [data-pm="close"]');
  await press(b.page, '.pm-bar [data-pm="season"]');
  assert.match(await b.page.locator('#pm').innerText(), /5 season points/);

  // Hiding sends a sync only when something changed since the last one.
  const synced = b.sent.sync;
  await hide(b.page);
  await b.page.waitForTimeout(300);
  assert.equal(b.sent.sync, synced);
  await a.context.close();
  await b.context.close();
}

test('a key carries gems, looks and season points to a second device', () => carryToSecondDevice());

test('a key carries them just as well through a service that keeps its accounts in PostgreSQL', async () => {
  const clusters = await makeClusters();
  let server = null;
  try {
    const database = await clusters.primary();
    server = await startServer(['--database', database.url]);
    await carryToSecondDevice(server.base);
  } finally {
    server?.stop();
    await clusters.remove();
  }
});

test('an unknown key and a stopped service are told, and nothing is lost', async () => {
  const c = await device({ gems: 40, size: SIZES[1] });
  await openKeyTab(c.page);
  await saveScreenshot(c.page, 'sync-key-off-phone');
  await typeKey(c.page, 'hello');
  assert.equal(await lastToast(c.page), 'That does not look like a pelmora key. It starts with PEL-.');
  await typeKey(c.page, 'PEL-ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ');
  await c.page.waitForFunction(() => /not found/.test(document.getElementById('pm-toasts')?.innerText ?? ''));
  assert.equal(await lastToast(c.page), 'That key was not found. Check it and try again.');

  session.server.stop();
  await typeKey(c.page, 'PEL-YYYYY-YYYYY-YYYYY-YYYYY');
  await c.page.waitForFunction(() => /No connection/.test(document.getElementById('pm-toasts')?.innerText ?? ''));
  assert.equal(await lastToast(c.page), 'No connection right now. Try again in a moment.');
  assert.equal(await gems(c.page), '40');
  await c.context.close();
  session.server = await startServer();
});

test('Enter in the key field uses the key, and keys typed there stay in the field', async () => {
  const d = await device();
  await openKeyTab(d.page);
  // The game listens for its shortcuts (H for a hint, Space and the arrows
  // to play, Ctrl+Z) on the window: none of the field's keys may reach it.
  await d.page.evaluate(() => {
    window.gameKeys = [];
    window.addEventListener('keydown', (event) => window.gameKeys.push(event.key));
  });
  const field = d.page.locator('#pm-keyin');
  await field.click();
  await d.page.keyboard.type('hz h');
  await d.page.keyboard.press('ArrowLeft');
  await d.page.keyboard.type('H');
  assert.equal(await field.inputValue(), 'hz Hh');
  await d.page.keyboard.press('Enter');
  await d.page.waitForSelector('#pm-toasts .pm-toast');
  assert.equal(await lastToast(d.page), 'That does not look like a pelmora key. It starts with PEL-.');

  await field.fill('PEL-XXXXX-XXXXX-XXXXX-XXXXX');
  await field.press('Enter');
  await d.page.waitForFunction(() => /not found/.test(document.getElementById('pm-toasts')?.innerText ?? ''));
  assert.equal(await lastToast(d.page), 'That key was not found. Check it and try again.');
  assert.deepEqual(await d.page.evaluate(() => window.gameKeys), []);
  await saveScreenshot(d.page, 'sync-key-field-enter-desktop');
  await d.context.close();
});

test('the daily hello goes once a UTC day, and never under automation', async () => {
  const player = await device({ query: '', automated: false });
  await player.page.waitForTimeout(500);
  assert.equal(player.sent.hello, 1);
  await player.page.reload();
  await player.page.waitForSelector('#ui .menu .pm-bar');
  await player.page.waitForTimeout(500);
  assert.equal(player.sent.hello, 1);
  await player.context.close();

  const driven = await device({ query: '' });
  await driven.page.waitForTimeout(500);
  assert.equal(driven.sent.hello, 0);
  await driven.context.close();
});
