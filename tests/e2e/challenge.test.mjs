// The challenge a player sends from the results screen, opened by a friend
// who has never seen the game: a fresh browser with nothing stored.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const SIZE = { width: 1280, height: 720 };
// Where the browser build sends a challenge (the build's share address).
const SHARE_ADDRESS = 'https://wa.me/';

// Clears level 1, presses "Challenge a friend" and returns the message it
// hands to the messaging service.
async function challengeMessage() {
  const { page, context } = await openPage(session.browser, `${session.base}/?debug`, { ...SIZE, still: true });
  let message;
  await context.route(`${SHARE_ADDRESS}**`, (route) => {
    message = new URL(route.request().url()).searchParams.get('text');
    return route.fulfill({ contentType: 'text/plain', body: 'shared' });
  });
  await page.waitForSelector('#ui .menu');
  await page.evaluate(() => window.tm.startLevel(0));
  await page.evaluate(() => window.tm.botPlay());
  await page.locator('#ui .results [data-pm="share"]').click();
  await page.waitForURL(`${SHARE_ADDRESS}**`);
  await context.close();
  return message;
}

describe('a challenge', () => {
  test('opens the playable game for a friend in a fresh browser', async () => {
    const message = await challengeMessage();
    const address = message.split(' ').at(-1);
    assert.equal(address, `${session.base}/tessmoor/`, message);

    const friend = await openPage(session.browser, address, SIZE);
    const { page, context, problems } = friend;
    await page.waitForSelector('#ui .menu .pm-bar');
    await page.waitForSelector('#splash', { state: 'detached' });
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgba(0, 0, 0, 0)');

    // A new player is greeted with the daily gift over the main menu.
    await page.locator('#pm [data-pm="take-daily"]').click();
    await page.locator('#pm [data-pm="close"]').click();
    await saveScreenshot(page, 'challenge-friend-menu');
    await page.locator('#ui .menu [data-act="play"]').click();
    await page.waitForSelector('#hud:not(.hidden)');
    await saveScreenshot(page, 'challenge-friend-level');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
