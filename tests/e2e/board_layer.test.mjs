// The board layer kept from frame to frame shows exactly the picture a
// whole repaint makes: after matches (which repaint only where tiles
// changed), one of them high on the board over other tiles, an undo, a
// change of theme and of dimming, the board canvas is compared pixel by
// pixel with the picture painted anew after a round trip through another
// window size.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const TURTLE_LEVEL = 9;
// Enough stars for the Jade theme.
const PROGRESS = { stars: Object.fromEntries([0, 1, 2, 3, 4, 5, 6].map((level) => [String(level), 3])) };

const press = (page, action, arg) =>
  page.locator(arg === undefined ? `[data-act="${action}"]` : `[data-act="${action}"][data-arg="${arg}"]`).first().click();

async function matchHintedPair(page) {
  await press(page, 'hint');
  const pair = (await page.evaluate(() => window.tm.view.hint)).map((tile) => tile.id);
  for (const tile of pair) await pressTile(page, tile);
}

// Matches the free pair of one kind that lies highest on the board, and
// returns the layer of its higher tile.
async function matchHighestPair(page) {
  const { pair, z } = await page.evaluate(() => {
    const free = window.tm.board.tiles.filter((tile) => !tile.gone && window.tm.isFree(tile));
    let best = { pair: [], z: -1 };
    for (const a of free)
      for (const b of free)
        if (a.id < b.id && a.kind === b.kind && Math.max(a.z, b.z) > best.z) best = { pair: [a.id, b.id], z: Math.max(a.z, b.z) };
    return best;
  });
  for (const tile of pair) await pressTile(page, tile);
  return z;
}

// Waits until the board shows no animation and no outline, so that the
// canvas holds the board layer alone.
async function stillBoard(page) {
  await page.waitForFunction(() => {
    const view = window.tm.view;
    return view.ghosts.length === 0 && view.hint === null && view.selected === null && view.nopeT <= 0;
  });
  await page.waitForTimeout(100);
}

// The board canvas's pixels, kept in the page under a name.
const keepPixels = (page, name) =>
  page.evaluate((key) => {
    const source = document.getElementById('game');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    window[key] = context.getImageData(0, 0, copy.width, copy.height).data;
  }, name);

// How many pixels differ between the two kept pictures, and the first few
// of them with both colours.
const differingPixels = (page) =>
  page.evaluate(() => {
    let count = 0;
    const where = [];
    const width = document.getElementById('game').width;
    for (let i = 0; i < window.repainted.length; i += 4)
      if (window.repainted.slice(i, i + 3).some((value, k) => value !== window.whole[i + k])) {
        count += 1;
        if (where.length < 8) where.push([(i / 4) % width, Math.floor(i / 4 / width), [...window.repainted.slice(i, i + 3)], [...window.whole.slice(i, i + 3)]]);
      }
    return JSON.stringify({ count, where });
  });

async function comparedWithAWholeRepaint(page, window, step) {
  await stillBoard(page);
  await keepPixels(page, 'repainted');
  await page.setViewportSize({ width: window.width - 100, height: window.height });
  await page.waitForTimeout(200);
  await page.setViewportSize({ width: window.width, height: window.height });
  await page.waitForTimeout(300);
  await keepPixels(page, 'whole');
  const { count, where } = JSON.parse(await differingPixels(page));
  assert.equal(count, 0, `${step}: ${JSON.stringify(where)}`);
}

describe('the board layer', () => {
  for (const window of [
    { width: 1280, height: 720, deviceScaleFactor: 2 },
    { width: 1100, height: 800, deviceScaleFactor: 1 },
  ]) {
    test(`after moves equals a whole repaint at ${window.width}x${window.height}@${window.deviceScaleFactor}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, { ...window, saved: PROGRESS });
      await page.waitForSelector('#splash', { state: 'detached' });
      await page.evaluate((level) => window.tm.startLevel(level), TURTLE_LEVEL);
      await stillBoard(page);
      for (let i = 0; i < 3; ++i) await matchHintedPair(page);
      await comparedWithAWholeRepaint(page, window, 'after three matches');

      assert.ok((await matchHighestPair(page)) >= 2, 'a pair high on the board');
      await comparedWithAWholeRepaint(page, window, 'after a match over other tiles');

      await press(page, 'undo');
      await comparedWithAWholeRepaint(page, window, 'after an undo');

      await press(page, 'pause');
      await press(page, 'menu');
      await press(page, 'themes');
      await press(page, 'theme', 'jade');
      await comparedWithAWholeRepaint(page, window, 'after a change of theme');

      await page.evaluate((level) => window.tm.startLevel(level), TURTLE_LEVEL);
      await stillBoard(page);
      await matchHintedPair(page);
      await matchHighestPair(page);
      await comparedWithAWholeRepaint(page, window, 'after matches in another theme');

      await press(page, 'pause');
      await press(page, 'menu');
      await press(page, 'settings');
      await press(page, 'toggle', 'dim');
      await comparedWithAWholeRepaint(page, window, 'after turning the dimming off');
      await saveScreenshot(page, `board-layer-${window.width}x${window.height}@${window.deviceScaleFactor}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
