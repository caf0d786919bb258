// An idle game asks the browser for no display frames: none at the main
// menu or on an untouched board, none while a mouse only moves over it, and
// about one a second while the clock of a game in progress shows its
// seconds as page text.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const DESKTOP = { width: 1280, height: 720 };

// The page with a count of the display frames its scripts ask for.
async function openCountingFrames(query = '?debug') {
  // Without the season's falling effects, which draw every frame by design.
  const context = await session.browser.newContext({ viewport: DESKTOP, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.addInitScript(() => {
    window.framesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.framesAsked += 1;
      return ask(callback);
    };
  });
  await page.goto(`${session.base}/${query}`);
  await page.waitForSelector('#splash', { state: 'detached' });
  await page.waitForSelector('#ui .menu');
  return { page, context, problems };
}

// Display frames asked for, and the clock's texts seen, over a stretch.
async function during(page, ms) {
  await page.evaluate(() => {
    window.framesAsked = 0;
    window.clockTexts = new Set([document.getElementById('time').textContent]);
    window.clockWatch = new MutationObserver(() => window.clockTexts.add(document.getElementById('time').textContent));
    window.clockWatch.observe(document.getElementById('time'), { childList: true, characterData: true, subtree: true });
  });
  await page.waitForTimeout(ms);
  return page.evaluate(() => {
    window.clockWatch.disconnect();
    return { frames: window.framesAsked, clockTexts: [...window.clockTexts] };
  });
}

async function pressTile(page, tile) {
  const point = await page.evaluate((id) => window.tm.tilePoint(window.tm.board.tiles[id]), tile);
  await page.mouse.click(point.x, point.y);
}

describe('an idle game', () => {
  test('asks for no display frames at the main menu', async () => {
    const { page, context, problems } = await openCountingFrames('');
    await page.waitForTimeout(500);
    assert.equal((await during(page, 3000)).frames, 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('asks for none on an untouched board, and one per frame while a hint pulses', async () => {
    const { page, context, problems } = await openCountingFrames();
    await page.getByText('Play level 1').click();
    await page.waitForSelector('#hud:not(.hidden)');
    await page.waitForTimeout(500);
    assert.equal((await during(page, 2000)).frames, 0);

    await page.locator('[data-act="hint"]').click();
    const pulsing = await during(page, 1000);
    assert.ok(pulsing.frames >= 30, `${pulsing.frames} frames in a second of the hint's pulse`);
    await page.waitForFunction(() => window.tm.view.hint === null);
    await page.waitForTimeout(200);
    assert.equal((await during(page, 1000)).frames, 0, 'none once the hint is over');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('shows a hand over a free tile only, and asks for no frame while the mouse moves', async () => {
    const { page, context, problems } = await openCountingFrames();
    await page.getByText('Play level 1').click();
    await page.waitForSelector('#hud:not(.hidden)');
    const { free, blocked } = await page.evaluate(() => {
      const alive = window.tm.board.tiles.filter((tile) => !tile.gone);
      const point = (tile) => window.tm.tilePoint(tile);
      return {
        free: alive.filter((tile) => window.tm.isFree(tile)).map(point),
        blocked: alive.filter((tile) => !window.tm.isFree(tile)).map(point),
      };
    });
    const cursorAt = async ({ x, y }) => {
      await page.mouse.move(x, y, { steps: 4 });
      return page.evaluate(() => getComputedStyle(document.getElementById('game')).cursor);
    };
    await page.waitForTimeout(500);
    await page.evaluate(() => {
      window.framesAsked = 0;
    });
    assert.equal(await cursorAt(free[0]), 'pointer', 'over a free tile');
    assert.equal(await cursorAt(blocked[0]), 'auto', 'over a blocked tile');
    assert.equal(await cursorAt(free[1]), 'pointer', 'over another free tile');
    assert.equal(await cursorAt({ x: 4, y: 360 }), 'auto', 'beside the board');
    assert.equal(await page.evaluate(() => window.framesAsked), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('shows each second of a running clock with about one frame a second', async () => {
    const { page, context, problems } = await openCountingFrames();
    await page.getByText('Play level 1').click();
    await page.waitForSelector('#hud:not(.hidden)');
    await page.locator('[data-act="hint"]').click();
    const [first, second] = (await page.evaluate(() => window.tm.view.hint)).map((tile) => tile.id);
    await pressTile(page, first);
    await pressTile(page, second);
    await page.waitForFunction(() => window.tm.view.hint === null && window.tm.view.ghosts.length === 0);
    const shown = await during(page, 4200);
    assert.ok(shown.frames >= 3 && shown.frames <= 6, `${shown.frames} frames in 4.2 s`);
    assert.ok(shown.clockTexts.length >= 4, `the clock showed ${shown.clockTexts.join(', ')}`);
    await saveScreenshot(page, 'idle-clock-1280x720');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
