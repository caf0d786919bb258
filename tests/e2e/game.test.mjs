// The game played in a real browser with real pointer presses: from the menu
// through a whole level to its results, a run continued after a reload, the
// keys, the pause, the settings, the reset and the themes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { kindsMatch, openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const PHONE = { width: 400, height: 800 };
const DESKTOP = { width: 1280, height: 720 };

async function openGame(window = PHONE, query = '?debug') {
  const opened = await openPage(session.browser, `${session.base}/${query}`, window);
  await opened.page.waitForSelector('#splash', { state: 'detached' });
  await opened.page.waitForSelector('#ui .menu');
  return opened;
}

const press = (page, action) => page.locator(`[data-act="${action}"]`).first().click();

// A matching pair of free tiles, by the board's own rule.
async function freePair(page) {
  return page.evaluate(() => {
    const free = window.tm.board.tiles.filter((t) => !t.gone && window.tm.isFree(t));
    return free.map((t) => [t.id, t.kind]);
  }).then((free) => {
    for (let i = 0; i < free.length; ++i)
      for (let j = i + 1; j < free.length; ++j) if (kindsMatch(free[i][1], free[j][1])) return [free[i][0], free[j][0]];
    return null;
  });
}

async function matchAPair(page) {
  const pair = await freePair(page);
  if (!pair) {
    await press(page, 'shuffle');
    return;
  }
  await pressTile(page, pair[0]);
  await pressTile(page, pair[1]);
}

describe('the game', () => {
  test('level 1 played to the end from the main menu', async () => {
    const { page, context, problems } = await openGame();
    await saveScreenshot(page, 'screen-menu-400x800');
    await page.getByText('Play level 1').click();
    await page.waitForSelector('#hud:not(.hidden)');
    for (let moves = 0; moves < 60 && !(await page.evaluate(() => window.tm.ended)); ++moves) await matchAPair(page);
    assert.equal(await page.evaluate(() => window.tm.ended), true);
    await page.waitForSelector('#ui.pop .results');
    assert.match(await page.locator('#ui h2').innerText(), /Perfect!|Great job!|Board cleared/);
    assert.equal(await page.locator('#ui .res-grid > div').count(), 2);
    await saveScreenshot(page, 'screen-results-400x800');
    const save = await page.evaluate(() => window.tm.save);
    assert.ok(save.stars['0'] >= 1, JSON.stringify(save.stars));
    assert.equal(save.won, 1);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a run continues after a reload with its tiles, clock and history', async () => {
    const { page, context } = await openGame();
    await press(page, 'play');
    await page.waitForSelector('#hud:not(.hidden)');
    for (let i = 0; i < 3; ++i) await matchAPair(page);
    await page.waitForTimeout(1200);
    await page.evaluate(() => window.tm.storeRun());
    const before = await page.evaluate(() => window.tm.board);
    assert.equal(before.hist.length, 3);
    await page.reload();
    await page.waitForSelector('#ui .menu');
    await page.getByText('Continue').click();
    await page.waitForSelector('#hud:not(.hidden)');
    const after = await page.evaluate(() => window.tm.board);
    assert.deepEqual(after.tiles, before.tiles);
    assert.deepEqual(after.hist, before.hist);
    // The clock goes on from where it was stored (the page stores once more as it unloads).
    assert.ok(after.time >= before.time && after.time < before.time + 3, `${after.time} vs ${before.time}`);
    await context.close();
  });

  test('keys, a blocked tile, and the pause', async () => {
    const { page, context } = await openGame(DESKTOP);
    await page.evaluate(() => window.tm.startLevel(5));
    await saveScreenshot(page, 'screen-hud-1280x720');
    await matchAPair(page);
    await page.keyboard.press('Control+z');
    assert.equal((await page.evaluate(() => window.tm.board)).hist.length, 0);
    await page.keyboard.press('h');
    assert.notEqual((await page.evaluate(() => window.tm.view)).hint, null);
    assert.equal((await page.evaluate(() => window.tm.board)).hints, 0);

    const blocked = await page.evaluate(() => window.tm.board.tiles.find((t) => !window.tm.isFree(t)).id);
    await pressTile(page, blocked);
    assert.equal((await page.evaluate(() => window.tm.view)).nope.id, blocked);

    await matchAPair(page);
    await press(page, 'pause');
    await page.waitForSelector('#ui.modal');
    await saveScreenshot(page, 'screen-pause-1280x720');
    const paused = (await page.evaluate(() => window.tm.board)).time;
    await page.waitForTimeout(600);
    assert.equal((await page.evaluate(() => window.tm.board)).time, paused);
    // The clock goes on: the board's time is brought up to date at least at
    // each whole second of it, when the heads-up display shows it.
    await page.getByText('Keep playing').click();
    await page.waitForFunction((before) => window.tm.board.time > before, paused, { timeout: 1500 });
    await context.close();
  });

  test('settings survive a reload, and the reset takes two taps', async () => {
    const { page, context } = await openGame();
    await press(page, 'settings');
    await page.locator('[data-act="toggle"][data-arg="music"]').click();
    await saveScreenshot(page, 'screen-settings-400x800');
    await page.reload();
    await page.waitForSelector('#ui .menu');
    assert.equal((await page.evaluate(() => window.tm.save)).settings.music, false);
    await press(page, 'settings');
    assert.equal(await page.locator('[data-act="toggle"][data-arg="music"]').getAttribute('class'), 'toggle');
    await press(page, 'reset');
    assert.equal(await page.locator('#reset-btn').innerText(), 'Tap again to erase everything');
    await press(page, 'reset');
    await page.waitForSelector('#ui .menu');
    assert.equal((await page.evaluate(() => window.tm.save)).settings.music, true);
    await context.close();
  });

  test('a locked theme cannot be chosen', async () => {
    const { page, context } = await openGame(DESKTOP);
    await press(page, 'themes');
    await saveScreenshot(page, 'screen-themes-1280x720');
    const gold = page.locator('[data-act="theme"][data-arg="gold"]');
    assert.equal(await gold.isDisabled(), true);
    await gold.click({ force: true });
    assert.equal((await page.evaluate(() => window.tm.save)).theme, 'ivory');
    await context.close();
  });

  test('the other screens, and the last level offering the menu', async () => {
    for (const [window, name] of [[PHONE, '400x800'], [DESKTOP, '1280x720']]) {
      const { page, context, problems } = await openGame(window);
      await saveScreenshot(page, `screen-menu-${name}`);
      for (const action of ['levels', 'how']) {
        await press(page, action);
        await saveScreenshot(page, `screen-${action}-${name}`);
        await press(page, 'menu');
      }
      await page.evaluate(() => window.tm.startLevel(59));
      await page.evaluate(() => window.tm.botPlay());
      await page.waitForSelector('#ui.pop .results');
      assert.equal(await page.locator('#ui [data-act="next"]').count(), 0);
      assert.equal(await page.locator('#ui .btn.big[data-act="menu"]').count(), 1);
      await saveScreenshot(page, `screen-results-${name}`);
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});
