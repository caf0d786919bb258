// A board played into a dead end on purpose, with real pointer presses: the
// notice says so and is the one piece of advice, its button undoes back to a
// board that can be cleared, and the board is then cleared.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { continueATrap } from './dead_end_trap.mjs';
import { openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();

const toastsText = (page) => page.locator('#toasts').innerText();

describe('a dead end', () => {
  test('is told, undone with the notice button, and the board is cleared after', async () => {
    const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, {
      width: 1280,
      height: 720,
    });
    const trapped = await continueATrap(page);
    assert.equal(await page.evaluate(() => window.tm.board.tiles.filter((t) => !t.gone).length), 4);
    assert.equal(await page.locator('#dead-end').isVisible(), false);

    await pressTile(page, trapped.first);
    await pressTile(page, trapped.second);
    const notice = page.getByRole('status').filter({ hasText: 'can no longer be cleared' });
    await notice.waitFor();
    assert.equal(
      await notice.locator('p').innerText(),
      'This board can no longer be cleared. Undoing 1 move brings back a board that can.',
    );
    const rescue = page.getByRole('button', { name: 'Undo 1 move' });
    assert.equal(await rescue.isVisible(), true);
    await saveScreenshot(page, 'dead-end-notice-1280x720');

    // No shuffle can part the stacked pair left: nothing points at Shuffle.
    const shuffle = page.locator('#shuffle-btn');
    assert.equal(await shuffle.evaluate((button) => button.classList.contains('pulse')), false);
    assert.doesNotMatch(await toastsText(page), /Tap Shuffle/);
    for (const tool of ['hint', 'shuffle']) {
      await page.locator(`#hud [data-act="${tool}"]`).click();
      await page
        .locator('#toasts .toast:not(.out)')
        .filter({ hasText: 'No shuffle can clear this board. Use Undo or Restart.' })
        .last()
        .waitFor();
      assert.doesNotMatch(await toastsText(page), /Tap Shuffle/, `after ${tool}`);
      assert.equal(await shuffle.evaluate((button) => button.classList.contains('pulse')), false, `after ${tool}`);
    }

    await rescue.click();
    await page.locator('#dead-end').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => window.tm.board.hist.length), 0);
    for (const id of [trapped.upper, trapped.first, trapped.lower, trapped.second]) await pressTile(page, id);
    await page.waitForSelector('#ui .results');
    assert.equal(await page.locator('#dead-end').isVisible(), false);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
