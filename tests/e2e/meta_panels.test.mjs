// The meta layer as a player meets it: the menu bar, the daily gift, the
// season track, the shop and its tabs, and the share button on the results
// screen, pressed for real at a fixed day in winter 2027.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const SIZES = [
  { name: 'desktop', width: 1280, height: 720 },
  { name: 'phone', width: 400, height: 800 },
];
const META_KEY = 'pelmora.pm.tessmoor';
const DAY = '2027-01-10';

// The main menu at the fixed day, with the meta record holding `gems`;
// still asks for reduced motion, which keeps the effects off.
async function openMenu(size, { gems = 0, still = true } = {}) {
  const opened = await openPage(session.browser, `${session.base}/?debug`, { ...size, still });
  const { page } = opened;
  await page.waitForSelector('#ui .menu .pm-bar');
  if (gems > 0) {
    await page.evaluate(([key, count]) => localStorage.setItem(key, JSON.stringify({ v: 1, gems: count })), [META_KEY, gems]);
    await page.reload();
  }
  await page.waitForSelector('#ui .menu .pm-bar');
  await page.evaluate((day) => window.__pm.debug().setNow(day), DAY);
  await showMenu(page);
  return opened;
}

// Rebuilds the main menu, as closing a panel over it does.
async function showMenu(page) {
  await press(page, '.pm-bar [data-pm="shop"]');
  await pressBackdrop(page);
}

const gemsShown = (page, where) => page.locator(`${where} .pm-pill b`).first().innerText();
const panelTitle = (page) => page.locator('#pm .pm-panel h2').first().innerText();
const press = (page, selector) => page.locator(selector).first().click();
const pressBackdrop = (page) => page.locator('#pm').click({ position: { x: 5, y: 5 } });

describe('the meta layer in the browser', () => {
  for (const size of SIZES) {
    test(`the daily gift, the season track and the shop work with real presses (${size.name})`, async () => {
      const { page, context, problems } = await openMenu(size);
      await saveScreenshot(page, `meta-menu-${size.name}`);

      // The daily gift: ten gems, and the menu's button stops glowing.
      assert.equal(await page.locator('.pm-bar [data-pm="daily"].pm-ready').count(), 1);
      await press(page, '.pm-bar [data-pm="daily"]');
      assert.equal(await panelTitle(page), 'Daily gift');
      await saveScreenshot(page, `meta-daily-${size.name}`);
      await press(page, '#pm [data-pm="take-daily"]');
      assert.equal(await gemsShown(page, '#pm'), '10');
      assert.match(await page.locator('#pm').innerText(), /Claimed today\. Come back tomorrow!/);
      await pressBackdrop(page);
      assert.equal(await page.locator('#pm').getAttribute('class'), 'pm-hidden');
      assert.equal(await gemsShown(page, '.pm-bar'), '10');
      assert.equal(await page.locator('.pm-bar [data-pm="daily"].pm-ready').count(), 0);

      // The season panel holds the gift's five points.
      await press(page, '.pm-bar [data-pm="season"]');
      assert.equal(await panelTitle(page), 'Winter season');
      assert.match(await page.locator('#pm').innerText(), /5 season points/);
      await saveScreenshot(page, `meta-season-${size.name}`);

      for (const tab of ['looks', 'season', 'fx', 'key']) {
        await press(page, `#pm [data-pm="${tab === 'looks' ? 'shop' : 'tab'}"]${tab === 'looks' ? '' : `[data-arg="${tab}"]`}`);
        if (tab === 'looks') await press(page, '#pm [data-pm="tab"][data-arg="looks"]');
        assert.equal(await panelTitle(page), 'Shop');
        await saveScreenshot(page, `meta-shop-${tab}-${size.name}`);
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  // The shop's height does not follow its tab, so the tab row stays under
  // the pointer; its tabs are a tab list that the arrow keys walk.
  test('the shop keeps its tab row still and its tabs answer the arrow keys', async () => {
    for (const size of [...SIZES, { name: 'small', width: 800, height: 600 }]) {
      const { page, context, problems } = await openMenu(size);
      await press(page, '.pm-bar [data-pm="shop"]');
      const rows = new Set();
      for (const tab of ['looks', 'season', 'fx', 'key', 'looks']) {
        await press(page, `#pm [data-pm="tab"][data-arg="${tab}"]`);
        await page.waitForSelector(`#pm [data-pm="tab"][data-arg="${tab}"].pm-on`);
        rows.add(JSON.stringify(await page.locator('#pm .pm-tabs').boundingBox()));
      }
      assert.equal(rows.size, 1, `${size.name}: ${[...rows].join(' ')}`);

      assert.equal(await page.getByRole('tab', { name: 'Looks', selected: true }).count(), 1);
      assert.equal(await page.getByRole('button', { name: 'Buy Aurora tile set for 300 gems' }).count(), 1);
      const focused = () => page.evaluate(() => document.activeElement.id);
      await page.locator('#pm-tab-looks').focus();
      for (const [key, tab] of [
        ['ArrowRight', 'season'],
        ['ArrowRight', 'fx'],
        ['ArrowLeft', 'season'],
        ['End', 'key'],
        ['ArrowRight', 'looks'],
        ['ArrowLeft', 'key'],
        ['Home', 'looks'],
      ]) {
        await page.keyboard.press(key);
        assert.equal(await focused(), `pm-tab-${tab}`, `${key} to ${tab}`);
        assert.equal(await page.getByRole('tab', { selected: true }).getAttribute('data-arg'), tab);
      }
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'pm-tabpanel', 'Tab leaves the tab list for the shown tab');
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test('a cleared level earns season points, and a reached tier is claimed', async () => {
    const { page, context, problems } = await openMenu(SIZES[0]);
    await page.evaluate(() => window.tm.startLevel(0));
    await page.evaluate(() => window.tm.botPlay());
    await page.waitForSelector('#ui .results');
    // One share button and one row of games, before the last row.
    await page.waitForSelector('#ui .results [data-pm="share"]');
    assert.equal(await page.locator('#ui .results [data-pm="share"]').count(), 1);
    assert.equal(await page.locator('#ui .results [data-pm="game"]').count() > 0, true);
    await saveScreenshot(page, 'meta-results-desktop');
    const stars = await page.evaluate(() => window.tm.save.levels?.[0]?.stars ?? window.tm.save.stars?.[0]);
    await page.locator('#ui .results [data-act="menu"], #ui .results [data-act="levels"]').first().click();
    await page.keyboard.press('Escape');
    await press(page, '.pm-bar [data-pm="season"]');
    const points = 4 + 2 * (stars ?? 1);
    assert.match(await page.locator('#pm').innerText(), new RegExp(`${points} season points`));

    // Enough points for the first tier: claim it.
    const claim = page.locator('#pm [data-pm="claim"][data-arg="0:f"]');
    if ((await claim.count()) === 0) {
      await pressBackdrop(page);
      await page.evaluate(() => window.tm.startDaily());
      await page.evaluate(() => window.tm.botPlay());
      await page.waitForSelector('#ui .results');
      await page.keyboard.press('Escape');
      await press(page, '.pm-bar [data-pm="season"]');
    }
    const before = Number(await gemsShown(page, '#pm'));
    await press(page, '#pm [data-pm="claim"][data-arg="0:f"]');
    assert.ok(Number(await gemsShown(page, '#pm')) > before);
    assert.equal(await page.locator('#pm [data-pm="claim"][data-arg="0:f"]').count(), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a look bought with exactly enough gems shows on the board and in Themes, and the effects switch off and on', async () => {
    const { page, context, problems } = await openMenu(SIZES[0], { gems: 300, still: false });
    const themeBefore = await page.evaluate(() => window.tm.view.theme.id);
    await press(page, '.pm-bar [data-pm="shop"]');
    await press(page, '#pm [data-pm="buy"][data-arg="aurora-tiles"]');
    assert.equal(await gemsShown(page, '#pm'), '0');
    assert.match(await page.locator('#pm-toasts').innerText(), /Aurora tile set is yours!/);
    assert.equal(await page.locator('#pm [data-pm="unequip"][data-arg="tiles"]').count(), 1);
    const themeAfter = await page.evaluate(() => window.tm.view.theme.id);
    assert.notEqual(themeAfter, themeBefore);
    assert.match(themeAfter, /aurora-tiles/);

    await press(page, '#pm [data-pm="tab"][data-arg="fx"]');
    await press(page, '#pm [data-pm="fx"][data-arg="off"]');
    assert.equal(await page.locator('#pm-fx.off').count(), 1);
    await press(page, '#pm [data-pm="fx"][data-arg="auto"]');
    assert.equal(await page.locator('#pm-fx.off').count(), 0);
    await pressBackdrop(page);
    assert.equal(await gemsShown(page, '.pm-bar'), '0');

    // Themes tells what of the chosen theme the look left showing.
    await page.locator('#ui [data-act="themes"]').click();
    assert.match(await page.locator('#ui [data-act="theme"][data-arg="ivory"]').innerText(), /Table in use/);
    await page.getByText('Your Aurora tile set is in use over Ivory.').waitFor();
    await saveScreenshot(page, 'themes-under-a-tile-look');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
