// The main menu's texts, the season button and its reward badge among them,
// read against what the browser draws behind them, in every season's
// colours: 4.5:1 at least, 3:1 for large text.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';
import { faintTexts, screenContrasts } from './text_contrast.mjs';

const session = servedPageSession();

const SEASONS = ['winter', 'spring', 'summer', 'autumn', 'newyear', 'halloween', 'ramadan', 'eid', 'eidadha'];
const WINDOWS = [
  { width: 1280, height: 720 },
  { width: 400, height: 800 },
];
const META_KEY = 'pelmora.pm.tessmoor';
// Text is measured at two device pixels per page pixel, so that even thin
// strokes have pixels of the text's full colour.
const MEASURING_RATIO = 2;

// The main menu on the first day of the season, with every tier of its
// track reached, so that the season button shows its badge.
async function openSeasonMenu(window, season) {
  const opened = await openPage(session.browser, `${session.base}/?debug&season=${season}`, {
    ...window,
    deviceScaleFactor: MEASURING_RATIO,
    still: true,
  });
  const { page } = opened;
  await page.waitForSelector('#ui .menu .pm-season');
  const key = await page.evaluate(() => window.__pm.debug().season.key);
  assert.match(key, new RegExp(`^${season}-`));
  await page.evaluate(
    ([storeKey, seasonKey]) =>
      localStorage.setItem(storeKey, JSON.stringify({ v: 1, seasons: { [seasonKey]: { pts: 100000 } } })),
    [META_KEY, key],
  );
  await page.reload();
  await page.waitForSelector('#ui .menu .pm-season .pm-badge');
  return opened;
}

describe('the main menu in every season', () => {
  for (const window of WINDOWS) {
    const size = `${window.width}x${window.height}`;
    test(`every text readable at ${size}`, async () => {
      const faint = {};
      for (const season of SEASONS) {
        const { page, context, problems } = await openSeasonMenu(window, season);
        await saveScreenshot(page, `menu-${season}-${size}`);
        const reader = await context.newPage();
        const measured = await screenContrasts(page, reader, MEASURING_RATIO);
        const seasonTexts = measured.filter((run) => /left$/.test(run.text));
        assert.equal(seasonTexts.length > 0, true, `${season}: the season button's line is measured`);
        assert.ok(measured.some((run) => run.text === 'Mahjong'));
        const below = faintTexts(measured);
        if (below.length > 0) faint[season] = below;
        assert.deepEqual(problems, []);
        await context.close();
      }
      assert.deepEqual(faint, {});
    });
  }
});
