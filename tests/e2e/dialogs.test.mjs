// The dialogs over the game, played from the keyboard and the pointer: the
// meta layer's panels and the question before a run is thrown away hold
// the page (Tab stays in them, nothing behind takes a key or a press,
// Escape closes them alone and the keyboard goes back where it was), and
// the board's keys do nothing while the pause screen covers the board.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { kindsMatch, openPage, pressTile, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const DESKTOP = { width: 1280, height: 720 };
const PHONE = { width: 400, height: 800 };
const RUN_KEY = 'tessmoor.run.v1';
// For elements whose class hides them.
const HIDDEN = { state: 'attached' };

async function openGame(size = DESKTOP) {
  const opened = await openPage(session.browser, `${session.base}/?debug`, { ...size, still: true });
  await opened.page.waitForSelector('#splash', { state: 'detached' });
  await opened.page.waitForSelector('#ui .menu .pm-bar');
  return opened;
}

// Gives the keyboard to the control and presses Enter on it.
async function enterOn(page, selector) {
  await page.locator(selector).first().focus();
  await page.keyboard.press('Enter');
}

// Whether what has the keyboard lies inside the element.
const focusInside = (page, selector) =>
  page.evaluate((s) => document.querySelector(s).contains(document.activeElement), selector);
const focusedMatches = (page, selector) => page.evaluate((s) => document.activeElement.matches(s), selector);
const storedRun = (page) => page.evaluate((key) => localStorage.getItem(key), RUN_KEY);
const history = (page) => page.evaluate(() => window.tm.board.hist.length);
const inPlay = (page) => page.locator('#hud:not(.hidden)').isVisible();

// Presses Tab (Shift+Tab when backwards) `count` times and says whether the
// keyboard stayed inside the element every time.
async function tabsStayInside(page, selector, count, backwards = false) {
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab');
    if (!(await focusInside(page, selector))) return false;
  }
  return true;
}

// Tabs until the control has the keyboard.
async function tabTo(page, selector) {
  for (let i = 0; i < 30; ++i) {
    if (await focusedMatches(page, selector)) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached ${selector}`);
}

// Matches the first free pair with real pointer presses.
async function matchAPair(page) {
  const free = await page.evaluate(() =>
    window.tm.board.tiles.filter((t) => !t.gone && window.tm.isFree(t)).map((t) => ({ id: t.id, kind: t.kind })),
  );
  for (let i = 0; i < free.length; ++i)
    for (let j = i + 1; j < free.length; ++j)
      if (kindsMatch(free[i].kind, free[j].kind)) {
        await pressTile(page, free[i].id);
        await pressTile(page, free[j].id);
        return;
      }
  assert.fail('no free pair');
}

// A run with a move in it, stored, and the menu offering to continue it.
async function leaveARunForTheMenu(page) {
  await enterOn(page, '#ui [data-act="play"]');
  await page.waitForSelector('#hud:not(.hidden)');
  await matchAPair(page);
  await page.keyboard.press('Escape');
  await enterOn(page, '#ui [data-act="menu"]');
  await page.waitForSelector('#ui .menu [data-act="resume-saved"]');
}

describe('the meta panels are dialogs', () => {
  test('Tab stays in a panel, nothing behind it takes a key, Escape closes it alone', async () => {
    const { page, context, problems } = await openGame();
    await enterOn(page, '.pm-bar [data-pm="daily"]');
    await page.waitForSelector('#pm.pm-open');
    assert.match(await page.locator('#pm').ariaSnapshot(), /dialog "Daily gift"/);
    assert.ok(await focusInside(page, '#pm'), 'the panel takes the keyboard');
    assert.equal(await page.locator('#ui').getAttribute('inert'), '', 'the menu behind is inert');
    assert.ok(await tabsStayInside(page, '#pm', 8), 'Tab stays in the panel');
    assert.ok(await tabsStayInside(page, '#pm', 8, true), 'Shift+Tab stays in the panel');
    await saveScreenshot(page, 'dialog-daily-gift-focus-1280x720');

    // The menu's buttons cannot take the keyboard while the panel is up.
    await page.locator('#ui [data-act="play"]').first().focus();
    assert.ok(await focusInside(page, '#pm'));

    await page.keyboard.press('Escape');
    await page.waitForSelector('#pm.pm-hidden', HIDDEN);
    assert.equal(await page.locator('#ui.menu-bg').count(), 1, 'the menu is there, not a pause screen');
    assert.equal(await page.locator('#ui').getAttribute('inert'), null);
    assert.ok(await focusedMatches(page, '.pm-bar [data-pm="daily"]'), 'the keyboard is back on the gift button');
    assert.equal(await inPlay(page), false);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a panel that opens while a menu button has the keyboard takes it, and Enter does not start a level', async () => {
    const { page, context, problems } = await openGame();
    await page.locator('#ui [data-act="play"]').first().focus();
    // As the gift panel opens by itself after start-up: the keyboard stays where it was.
    await page.evaluate(() => document.querySelector('.pm-bar [data-pm="daily"]').click());
    await page.waitForSelector('#pm.pm-open');
    assert.ok(await focusInside(page, '#pm'));
    await page.keyboard.press('Enter');
    assert.equal(await inPlay(page), false, 'no level starts under the panel');
    assert.equal(await page.evaluate(() => window.tm.board), null);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('after a claim from the keyboard the keyboard stays in the panel', async () => {
    const { page, context, problems } = await openGame();
    await enterOn(page, '.pm-bar [data-pm="daily"]');
    await page.waitForSelector('#pm.pm-open');
    await tabTo(page, '#pm [data-pm="take-daily"]');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /Claimed today/.test(document.getElementById('pm').innerText));
    assert.ok(await focusInside(page, '#pm'), 'the rebuilt panel keeps the keyboard');
    await tabTo(page, '#pm [data-pm="shop"]');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#pm h2')?.textContent === 'Shop');
    assert.ok(await focusInside(page, '#pm'), 'the shop, opened from the gift panel, has it too');
    assert.match(await page.locator('#pm').ariaSnapshot(), /dialog "Shop"/);
    await saveScreenshot(page, 'dialog-shop-focus-1280x720');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#pm.pm-hidden', HIDDEN);
    assert.ok(await focusedMatches(page, '.pm-bar [data-pm="daily"]'), 'back where the first panel was opened');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the pause screen stops the board', () => {
  test('paused, Ctrl+Z, H, the arrows and Enter do nothing; playing again, they work', async () => {
    const { page, context, problems } = await openGame();
    await enterOn(page, '#ui [data-act="play"]');
    await page.waitForSelector('#hud:not(.hidden)');
    await matchAPair(page);
    await page.keyboard.press('ArrowRight');
    const ringed = await page.evaluate(() => window.tm.view.focused.id);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.modal');
    for (const key of ['Control+z', 'Meta+z', 'h', 'H', 'ArrowLeft', 'ArrowDown']) await page.keyboard.press(key);
    assert.equal(await history(page), 1, 'no undo behind the pause screen');
    assert.equal(await page.evaluate(() => window.tm.view.hint), null, 'no hint behind the pause screen');
    assert.equal(await page.evaluate(() => window.tm.view.focused.id), ringed, 'the ring stays');
    await saveScreenshot(page, 'dialog-paused-keys-1280x720');

    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.hidden', HIDDEN);
    await page.keyboard.press('h');
    assert.notEqual(await page.evaluate(() => window.tm.view.hint), null);
    await page.keyboard.press('Control+z');
    assert.equal(await history(page), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the question before a run is thrown away', () => {
  for (const size of [DESKTOP, PHONE]) {
    const name = `${size.width}x${size.height}`;
    test(`the level beside Continue asks, and both answers work from the keyboard (${name})`, async () => {
      const { page, context, problems } = await openGame(size);
      await leaveARunForTheMenu(page);
      const run = await storedRun(page);
      assert.ok(run);

      await enterOn(page, '#ui [data-act="play"]');
      await page.waitForSelector('#question:not(.hidden)');
      assert.match(await page.locator('#question').ariaSnapshot(), /dialog "Leave this board\?"/);
      assert.match(await page.locator('#question').innerText(), /Leave this board\?\s+Your moves on it will be lost\./);
      assert.ok(await focusedMatches(page, '#question [data-act="keep"]'), 'keeping has the keyboard first');
      assert.ok(await tabsStayInside(page, '#question', 5), 'Tab stays in the question');
      await page.locator('#question [data-act="keep"]').focus();
      await saveScreenshot(page, `dialog-leave-question-menu-${name}`);

      await page.keyboard.press('Escape');
      await page.waitForSelector('#question.hidden', HIDDEN);
      assert.equal(await storedRun(page), run, 'Escape keeps the run');
      assert.equal(await inPlay(page), false);
      assert.ok(await focusedMatches(page, '#ui [data-act="play"]'), 'the keyboard is back on the level button');

      await page.keyboard.press('Enter');
      await page.waitForSelector('#question:not(.hidden)');
      await tabTo(page, '#question [data-act="leave"]');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#hud:not(.hidden)');
      assert.equal(await history(page), 0, 'a new board');
      assert.equal(await storedRun(page), null);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('the daily puzzle beside Continue asks too, and keeping the board changes nothing', async () => {
    const { page, context, problems } = await openGame();
    await leaveARunForTheMenu(page);
    const run = await storedRun(page);
    await page.locator('#ui [data-act="daily"]').click();
    await page.waitForSelector('#question:not(.hidden)');
    await page.locator('#question [data-act="keep"]').click();
    await page.waitForSelector('#question.hidden', HIDDEN);
    assert.equal(await storedRun(page), run);
    await page.locator('#ui [data-act="resume-saved"]').click();
    await page.waitForSelector('#hud:not(.hidden)');
    assert.equal(await history(page), 1, 'Continue gives the kept run back');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Restart board with moves asks over the pause screen; leaving deals a new board', async () => {
    const { page, context, problems } = await openGame();
    await enterOn(page, '#ui [data-act="play"]');
    await page.waitForSelector('#hud:not(.hidden)');
    await matchAPair(page);
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.modal');
    await page.locator('#ui [data-act="restart"]').click();
    await page.waitForSelector('#question:not(.hidden)');
    await saveScreenshot(page, 'dialog-leave-question-pause-1280x720');
    await page.keyboard.press('Control+z');
    await page.keyboard.press('h');
    assert.equal(await history(page), 1, 'the board behind the question takes no keys');
    assert.equal(await page.evaluate(() => window.tm.view.hint), null);

    await page.locator('#question [data-act="keep"]').click();
    await page.waitForSelector('#question.hidden', HIDDEN);
    assert.equal(await page.locator('#ui.modal').count(), 1, 'the pause screen is still up');
    assert.equal(await history(page), 1);

    await page.locator('#ui [data-act="restart"]').click();
    await page.locator('#question [data-act="leave"]').click();
    await page.waitForSelector('#ui.hidden', HIDDEN);
    assert.equal(await history(page), 0);
    assert.equal(await storedRun(page), null);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
