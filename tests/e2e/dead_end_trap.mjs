// A dead end laid on purpose through the stored run, for the tests that
// need the game stuck: the run of a level with one real match is rewritten
// and continued after a reload.
import { pressTile } from './harness.mjs';

const RUN_KEY = 'tessmoor.run.v1';

const liesOn = (upper, lower) =>
  upper.z === lower.z + 1 && Math.abs(upper.x - lower.x) < 2 && Math.abs(upper.y - lower.y) < 2;
const farFrom = (tile, others) => others.every((o) => Math.abs(tile.x - o.x) >= 4 || Math.abs(tile.y - o.y) >= 2);

// Four tiles of one kind left of the stored run: one lying on another and
// two loose ones. Taking the loose pair first leaves the stacked pair, which
// no move, and no shuffle, can take.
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

// Plays level 1 to a stored run, lays the trap in it and continues it:
// resolves with the ids of the trap's tiles, on the board in play.
export async function continueATrap(page) {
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
  await page.waitForSelector('#hud:not(.hidden)');
  const { upper, lower, first, second } = arranged;
  return { upper, lower, first, second };
}
