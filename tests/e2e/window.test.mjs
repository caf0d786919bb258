// The page in a window that does what desktop windows do: shrink to nothing
// and come back, and take the Escape key.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPixel, openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const PHONE = { width: 400, height: 800 };

// From the menu to the first level, as a player goes; `game` is a page or a frame.
async function startFirstLevel(game) {
  await game.waitForSelector('#splash', { state: 'detached' });
  await game.getByText('Play level 1').click();
  await game.waitForSelector('#hud:not(.hidden)');
}

async function openLevel() {
  const opened = await openPage(session.browser, `${session.base}/?debug`, PHONE);
  await startFirstLevel(opened.page);
  return opened;
}

const isBlack = ([r, g, b]) => r + g + b < 30;

// The game in a frame inside an otherwise empty page, with a way to set the
// frame's height: a frame can be squeezed to no height, a viewport cannot.
async function openFramedLevel() {
  const context = await session.browser.newContext({ viewport: PHONE });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.setContent(
    `<body style="margin:0"><iframe src="${session.base}/?debug" style="display:block;border:0;width:400px;height:800px"></iframe></body>`,
  );
  const game = page.frames()[1];
  await startFirstLevel(game);
  const setHeight = (height) =>
    page.evaluate((h) => {
      document.querySelector('iframe').style.height = `${h}px`;
    }, height);
  return { page, context, game, problems, setHeight };
}

describe('the window', () => {
  test('a window squeezed to no height and back still shows the board', async () => {
    const { page, context, game, problems, setHeight } = await openFramedLevel();
    await setHeight(0);
    await page.waitForTimeout(300);
    assert.equal(await game.evaluate(() => innerHeight), 0);
    await setHeight(800);
    await page.waitForTimeout(300);
    await saveScreenshot(page, 'window-after-no-height-400x800');
    assert.equal(isBlack(await canvasPixel(game, 200, 400)), false, 'the board is drawn again');
    assert.equal(isBlack(await canvasPixel(game, 20, 780)), false, 'the table is drawn again');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Escape pauses a game, closes the pause screen, and leads a screen back to the menu', async () => {
    const { page, context } = await openLevel();
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.modal');
    assert.equal(await page.locator('#ui h1').innerText(), 'Paused');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.hidden', { state: 'attached' });

    await page.keyboard.press('Escape');
    await page.getByText('Main menu').click();
    await page.locator('[data-act="settings"]').click();
    await page.waitForSelector('#ui .panel-screen');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui .menu');
    await context.close();
  });
});
