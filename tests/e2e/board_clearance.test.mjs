// The messages over a board in play cover no tile: the opening tip, the
// dead-end notice and a toast beside it, at a desktop, a small, a tall and a
// very small window.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { continueATrap } from './dead_end_trap.mjs';
import { openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const WINDOWS = [
  { width: 1280, height: 720 },
  { width: 800, height: 600 },
  { width: 400, height: 800 },
  { width: 360, height: 520 },
];

// Every tile of the board in play, gone ones too (the board keeps its place
// as tiles go), as the box its face and side cover in page units.
function tileBoxes(page) {
  return page.evaluate(() => {
    const { tw, th, d } = window.tm.view;
    return window.tm.board.tiles.map((tile) => {
      const centre = window.tm.tilePoint(tile);
      const [left, top] = [centre.x - tw / 2, centre.y - th / 2];
      return { id: tile.id, left, top, right: left + tw + d, bottom: top + th + d };
    });
  });
}

// The box of an element once its entrance animation is over.
async function settledBox(locator) {
  await locator.evaluate((element) => Promise.all(element.getAnimations().map((animation) => animation.finished)));
  const { x, y, width, height } = await locator.boundingBox();
  return { left: x, top: y, right: x + width, bottom: y + height };
}

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function assertCoversNoTile(page, box, what) {
  const covered = (await tileBoxes(page)).filter((tile) => overlaps(tile, box));
  assert.deepEqual(
    covered.map((tile) => tile.id),
    [],
    `${what} at ${JSON.stringify(box)} covers tiles ${JSON.stringify(covered)}`,
  );
}

describe('the messages over a board', () => {
  for (const viewport of WINDOWS) {
    const size = `${viewport.width}x${viewport.height}`;

    test(`the opening tip covers no tile at ${size}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, viewport);
      await page.waitForSelector('#ui .menu');
      await page.getByText('Play level 1').click();
      const tip = page.locator('#toasts .toast').filter({ hasText: 'Tap two matching free tiles to remove them.' });
      await tip.waitFor();
      await assertCoversNoTile(page, await settledBox(tip), 'the tip');
      await saveScreenshot(page, `opening-tip-${size}`);
      assert.deepEqual(problems, []);
      await context.close();
    });

    test(`the dead-end notice covers no tile at ${size}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, viewport);
      const trapped = await continueATrap(page);
      await pressTile(page, trapped.first);
      await pressTile(page, trapped.second);
      const notice = page.locator('#dead-end');
      await notice.waitFor();
      const noticeBox = await settledBox(notice);
      await assertCoversNoTile(page, noticeBox, 'the notice');
      // A toast while the notice shows covers neither the notice nor a tile.
      await page.locator('#hud [data-act="hint"]').click();
      const toast = page.locator('#toasts .toast').filter({ hasText: 'No shuffle can clear this board.' });
      await toast.waitFor();
      const toastBox = await settledBox(toast);
      await assertCoversNoTile(page, toastBox, 'a toast');
      assert.equal(overlaps(toastBox, noticeBox), false, `a toast at ${JSON.stringify(toastBox)} over the notice`);
      await saveScreenshot(page, `dead-end-notice-${size}`);

      await page.getByRole('button', { name: 'Undo 1 move' }).click();
      await notice.waitFor({ state: 'hidden' });
      assert.equal(await page.evaluate(() => window.tm.view.top), 110, 'the board takes its room back');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
