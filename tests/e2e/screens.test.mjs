// The screens that show the board through them (level select, themes, how
// to play, settings): screenshots of each over the board of every theme at
// two window sizes, to look at, and the contrast of every text on them
// against the worst case behind: a white board, brighter than any tile.
// Under the main menu, where no board shows, screen readers meet none.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';
import { faintTexts, screenContrasts } from './text_contrast.mjs';

const session = servedPageSession();

const SCREENS = ['levels', 'themes', 'how', 'settings'];
const THEMES = ['ivory', 'jade', 'night', 'sakura', 'gold'];
const WINDOWS = [
  { width: 1280, height: 720 },
  { width: 400, height: 800 },
];
// Seven levels with three stars: cleared, open and locked levels, a
// disabled chapter tab, and themes in use, open and locked.
const PROGRESS = { stars: Object.fromEntries([0, 1, 2, 3, 4, 5, 6].map((level) => [String(level), 3])) };
// Text is measured at two device pixels per page pixel, so that even thin
// strokes have pixels of the text's full colour.
const MEASURING_RATIO = 2;

async function openGame(window, saved, deviceScaleFactor = 1, still = false) {
  const opened = await openPage(session.browser, `${session.base}/?debug`, { ...window, deviceScaleFactor, saved, still });
  await opened.page.waitForSelector('#ui .menu');
  return opened;
}

async function showScreen(page, action) {
  await page.locator(`#ui [data-act="${action}"]`).first().click();
  await page.waitForSelector('#ui .panel-screen');
}

async function backToMenu(page) {
  await page.locator('#ui [data-act="menu"]').first().click();
  await page.waitForSelector('#ui .menu');
}

// The roles of the browser's own accessibility tree that carry the board's name.
async function boardRoles(page, cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => node.name?.value === 'tessmoor mahjong board' && !node.ignored).map((n) => n.role.value);
}

describe('the board in the accessibility tree', () => {
  test('is left out under the main menu, where no board shows, and is there in play', async () => {
    const { page, context, problems } = await openGame(WINDOWS[1]);
    const cdp = await context.newCDPSession(page);
    assert.deepEqual(await boardRoles(page, cdp), []);
    await page.evaluate(() => window.tm.startLevel(0));
    await page.waitForSelector('#hud:not(.hidden)');
    assert.deepEqual(await boardRoles(page, cdp), ['application']);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the screens over the board', () => {
  for (const window of WINDOWS) {
    const size = `${window.width}x${window.height}`;

    test(`every theme behind them at ${size}`, async () => {
      for (const theme of THEMES) {
        const { page, context, problems } = await openGame(window, { ...PROGRESS, theme });
        for (const screen of SCREENS) {
          await showScreen(page, screen);
          await saveScreenshot(page, `screen-${screen}-${theme}-${size}`);
          await backToMenu(page);
        }
        assert.deepEqual(problems, []);
        await context.close();
      }
    });

    test(`every text readable over the brightest board at ${size}`, async () => {
      const { page, context } = await openGame(window, PROGRESS, MEASURING_RATIO, true);
      await page.evaluate(() => {
        document.getElementById('game').style.visibility = 'hidden';
        document.body.style.background = '#fff';
      });
      const reader = await context.newPage();
      for (const screen of SCREENS) {
        await showScreen(page, screen);
        const measured = await screenContrasts(page, reader, MEASURING_RATIO);
        assert.ok(measured.length > 3, `${screen}: ${measured.length} texts`);
        assert.deepEqual(faintTexts(measured), [], `${screen} at ${size}`);
        await backToMenu(page);
      }
      await context.close();
    });
  }
});
