// The offline worker: the page never registers it on loopback, and once it is
// registered the page comes up and plays with the server gone.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPixel, openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const PHONE = { width: 400, height: 800 };

// A server of this file's own, since the test stops it.
const session = servedPageSession();

async function serverIsGone(base) {
  for (let tries = 0; tries < 50; ++tries) {
    try {
      await fetch(base);
    } catch {
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail('the server did not stop');
}

describe('the offline worker', () => {
  test('serves the page without a network once registered', async () => {
    const { page, context } = await openPage(session.browser, `${session.server.base}/?debug`, PHONE);
    await page.waitForSelector('#ui .menu');
    await page.waitForTimeout(300);
    const own = await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((list) => list.length));
    assert.equal(own, 0, 'a page served over plain HTTP from loopback registers no worker');

    await page.evaluate(async () => {
      await navigator.serviceWorker.register('./sw.js');
      await navigator.serviceWorker.ready;
    });
    const stores = await page.evaluate(() => caches.keys());
    assert.equal(stores.length, 1);
    assert.match(stores[0], /^tessmoor-offline-\d+\.\d+\.\d+$/, 'one store, named after the version');
    session.server.stop();
    await serverIsGone(session.server.base);
    await context.setOffline(true);

    await page.reload();
    await page.waitForSelector('#splash', { state: 'detached' });
    await page.getByText('Play level 1').click();
    await page.waitForSelector('#hud:not(.hidden)');
    await page.waitForTimeout(300);
    await saveScreenshot(page, 'offline-level-400x800');
    const [r, g, b] = await canvasPixel(page, 200, 400);
    assert.ok(r + g + b > 30, 'the board is drawn');
    const lettering = await page.evaluate(() => document.fonts.load('700 24px Fredoka').then((faces) => faces.length));
    assert.ok(lettering > 0, 'the fonts come from the worker too');
    await context.close();
  });
});
