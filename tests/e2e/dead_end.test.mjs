// A board played into a dead end on purpose, with real pointer presses: the
// notice says so, its button undoes back to a board that can be cleared, and
// the board is then cleared.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const RUN_KEY = 'tessmoor.run.v1';

const liesOn = (upper, lower) =>
  upper.z === lower.z + 1 && Math.abs(upper.x - lower.x) < 2 && Math.abs(upper.y - lower.y) < 2;
const farFrom = (tile, others) => others.every((o) => Math.abs(tile.x - o.x) >= 4 || Math.abs(tile.y - o.y) >= 2);

// Four tiles of one kind left of the stored run: one lying on another and
// two loose ones. Taking the loose pair first leaves the stacked pair, which
// no move can take.
function trap(run) {
  const { tiles } = run;
  const upper = tiles.find((u) => tiles.some((l) => liesOn(u, l)));
  const lower = tiles.find((l) => liesOn(upper, l));
  const first = tiles.find((t) => t.z === 0 && farFrom(t, [upper, lower]));
  const second = tiles.find((t) => t.z === 0 && t !== first && farFrom(t, [upper, lower, first]));
  const kept = [upper, lower, first, second].map((t) => t.id);
  for (const tile of tiles) {
    tile.gone = !kept.includes(tile.id);
    tile.kind = 0;
  }
  run.hist = [];
  return { run, upper: upper.id, lower: lower.id, first: first.id, second: second.id };
}

describe('a dead end', () => {
  test('is told, undone with the notice button, and the board is cleared after', async () => {
    const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, {
      width: 1280,
      height: 720,
    });
    await page.waitForSelector('#ui .menu');
    await page.locator('[data-act="play"]').first().click();
    await page.waitForSelector('#hud:not(.hidden)');
    // One real match, so that the game stores its run.
    await page.locator('[data-act="hint"]').click();
    const hint = (await page.evaluate(() => window.tm.view.hint)).map((tile) => tile.id);
    for (const id of hint) await pressTile(page, id);
    // Back at the menu, the game no longer writes its run on leaving.
    await page.locator('[data-act="pause"]').click();
    await page.locator('#ui [data-act="menu"]').click();
    await page.waitForSelector('#ui .menu');
    const arranged = trap(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), RUN_KEY)));
    await page.evaluate(([key, run]) => localStorage.setItem(key, JSON.stringify(run)), [RUN_KEY, arranged.run]);
    await page.reload();
    await page.waitForSelector('#ui .menu');
    await page.locator('[data-act="resume-saved"]').click();
    assert.equal(await page.evaluate(() => window.tm.board.tiles.filter((t) => !t.gone).length), 4);
    await page.waitForSelector('#hud:not(.hidden)');
    assert.equal(await page.locator('#dead-end').isVisible(), false);

    await pressTile(page, arranged.first);
    await pressTile(page, arranged.second);
    const notice = page.getByRole('status').filter({ hasText: 'can no longer be cleared' });
    await notice.waitFor();
    assert.equal(
      await notice.locator('p').innerText(),
      'This board can no longer be cleared. Undoing 1 move brings back a board that can.',
    );
    const rescue = page.getByRole('button', { name: 'Undo 1 move' });
    assert.equal(await rescue.isVisible(), true);
    await saveScreenshot(page, 'dead-end-notice-1280x720');

    await rescue.click();
    await page.locator('#dead-end').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => window.tm.board.hist.length), 0);
    for (const id of [arranged.upper, arranged.first, arranged.lower, arranged.second]) await pressTile(page, id);
    await page.waitForSelector('#ui .results');
    assert.equal(await page.locator('#dead-end').isVisible(), false);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
