// The game played from the keyboard alone, and what a screen reader finds:
// the focus ring on the board, Enter and Space matching, the Tab order
// through the heads-up display and the screens with a visible focus style,
// and the accessibility tree's names and announcements.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPixel, closeTo, kindsMatch, openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const DESKTOP = { width: 1280, height: 720 };

async function openGame() {
  const opened = await openPage(session.browser, `${session.base}/?debug`, { ...DESKTOP, still: true });
  await opened.page.waitForSelector('#splash', { state: 'detached' });
  await opened.page.waitForSelector('#ui .menu');
  return opened;
}

// Starts the first level from the menu's Play button, by the keyboard.
async function playFromTheKeyboard(page) {
  await page.locator('#ui [data-act="play"]').first().focus();
  await page.keyboard.press('Enter');
  await page.waitForSelector('#hud:not(.hidden)');
}

const focusedTile = (page) => page.evaluate(() => window.tm.view.focused);
const announced = (page) => page.locator('#announce p').last().innerText();

// The free tiles with their face centres.
function freeTiles(page) {
  return page.evaluate(() =>
    window.tm.board.tiles
      .filter((t) => !t.gone && window.tm.isFree(t))
      .map((t) => ({ id: t.id, kind: t.kind, ...window.tm.tilePoint(t) })),
  );
}

function matchingPair(free) {
  for (let i = 0; i < free.length; ++i)
    for (let j = i + 1; j < free.length; ++j) if (kindsMatch(free[i].kind, free[j].kind)) return [free[i], free[j]];
  return null;
}

// Walks the focus ring to the tile with arrow keys, stepping the way the
// tile lies farther; when a step finds nothing, the other way.
async function walkTo(page, target) {
  for (let step = 0; step < 60; ++step) {
    const focused = await focusedTile(page);
    if (focused && focused.id === target.id) return;
    if (!focused) {
      await page.keyboard.press('ArrowRight');
      continue;
    }
    const at = await page.evaluate((id) => window.tm.tilePoint(window.tm.board.tiles[id]), focused.id);
    const dx = target.x - at.x;
    const dy = target.y - at.y;
    const across = Math.abs(dx) >= Math.abs(dy);
    const first = across ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : dy > 0 ? 'ArrowDown' : 'ArrowUp';
    const second = across ? (dy > 0 ? 'ArrowDown' : 'ArrowUp') : dx > 0 ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.press(first);
    if ((await focusedTile(page)).id === focused.id) await page.keyboard.press(second);
  }
  assert.fail(`the focus never reached tile ${target.id}`);
}

// What has the keyboard, by its accessible name; the canvas is "board",
// and "none" when the keyboard has left the page.
async function activeName(page) {
  if (await page.evaluate(() => document.activeElement?.id === 'game')) return 'board';
  if (await page.evaluate(() => document.activeElement === document.body)) return 'none';
  const tree = await page.locator(':focus').ariaSnapshot();
  return tree.match(/^- \w+ "([^"]*)"/)?.[1] ?? tree;
}

async function tabNames(page, count) {
  const names = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('Tab');
    names.push(await activeName(page));
  }
  return names;
}

describe('keyboard play', () => {
  test('arrows ring free tiles; Enter and Space match a pair; H hints; Ctrl+Z undoes', async () => {
    const { page, context, problems } = await openGame();
    await playFromTheKeyboard(page);
    await page.keyboard.press('ArrowRight');
    const first = await focusedTile(page);
    assert.ok(first, 'the first arrow rings a tile');
    assert.ok(await page.evaluate(() => window.tm.isFree(window.tm.view.focused)));
    assert.match(await announced(page), /^[A-Z][a-z]+ [^,]+, (matches any (flower|season), )?free$/);

    const [a, b] = matchingPair(await freeTiles(page));
    await walkTo(page, a);
    await page.keyboard.press('Enter');
    assert.equal((await page.evaluate(() => window.tm.view.selected)).id, a.id);
    await walkTo(page, b);
    // The ring round one tile and the selection round another.
    const face = await page.evaluate(() => {
      const { focused, tw, th } = window.tm.view;
      const centre = window.tm.tilePoint(focused);
      return { left: centre.x - tw / 2, top: centre.y - th / 2, tw, th };
    });
    const ringWidth = Math.max(2, 0.05 * face.tw);
    const ringPixel = await canvasPixel(page, Math.round(face.left + face.tw / 2), Math.round(face.top - ringWidth));
    assert.ok(closeTo(ringPixel, [255, 255, 255], 40), `the ring is white above the face: ${ringPixel}`);
    await saveScreenshot(page, 'keyboard-focus-ring-1280x720');
    await saveScreenshot(page, 'keyboard-focus-ring-close-1280x720', {
      x: Math.max(0, face.left - 2 * face.tw),
      y: Math.max(0, face.top - face.th),
      width: 5 * face.tw,
      height: 3 * face.th,
    });
    await page.keyboard.press(' ');
    const tiles = await page.evaluate(() => window.tm.board.tiles);
    assert.ok(tiles[a.id].gone && tiles[b.id].gone, 'Space on the second tile matched the pair');
    assert.match(await announced(page), /^Matched (two .+|.+ and .+)\. \d+ tiles left\.$/);

    await page.keyboard.press('ArrowUp');
    const next = await focusedTile(page);
    assert.ok(next && !next.gone, 'from the matched tile the ring goes to the nearest free tile');
    await page.keyboard.press('h');
    assert.ok(await page.evaluate(() => window.tm.view.hint));
    assert.match(await announced(page), /^Hint: .+ are free to match\.$/);
    await saveScreenshot(page, 'keyboard-hint-and-ring-1280x720');

    await page.keyboard.press('Control+z');
    assert.equal((await page.evaluate(() => window.tm.board.hist)).length, 0);
    assert.equal((await page.evaluate(() => window.tm.board.tiles))[a.id].gone, false, 'the undo put the pair back');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Tab goes through the board and the heads-up display, then the pause screen, with a visible focus', async () => {
    const { page, context, problems } = await openGame();
    await playFromTheKeyboard(page);
    await page.evaluate(() => document.activeElement.blur());
    assert.deepEqual(await tabNames(page, 3), ['board', 'Pause', 'Hint']);
    const outline = await page.evaluate(() => {
      const { outlineStyle, outlineWidth, outlineColor } = getComputedStyle(document.activeElement);
      return { outlineStyle, outlineWidth, outlineColor };
    });
    assert.deepEqual(outline, { outlineStyle: 'solid', outlineWidth: '3px', outlineColor: 'rgb(255, 228, 138)' });
    await saveScreenshot(page, 'keyboard-hud-focus-1280x720');
    await page.keyboard.press('Enter');
    // The level's first toast may be said after the hint, so any of the lines kept counts.
    const said = await page.locator('#announce p').allInnerTexts();
    assert.ok(said.some((text) => /^Hint: /.test(text)), `Enter on the Hint button is the button, not a tile: ${said}`);

    await page.keyboard.press('Escape');
    await page.waitForSelector('#ui.modal');
    assert.equal(await activeName(page), 'Keep playing', 'the pause screen takes the keyboard');
    assert.deepEqual(await tabNames(page, 2), ['Restart board', 'Main menu']);
    const beyond = await tabNames(page, 3);
    for (const held of ['board', 'Pause', 'Hint'])
      assert.ok(!beyond.includes(held), `the pause screen holds the board and the HUD: ${beyond}`);
    await page.locator('#ui [data-act="menu"]').focus();
    await saveScreenshot(page, 'keyboard-pause-focus-1280x720');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#ui .menu');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Tab reaches every button of the menu and the level select, and Enter starts a level', async () => {
    const { page, context, problems } = await openGame();
    await page.evaluate(() => document.activeElement.blur());
    const menu = await tabNames(page, 12);
    for (const name of ['Play level 1', 'Levels', 'Daily puzzle', 'How to play', 'Themes', 'Settings'])
      assert.ok(menu.some((seen) => seen.startsWith(name)), `${name} in ${JSON.stringify(menu)}`);
    assert.ok(menu.indexOf('Levels') < menu.indexOf('How to play'), 'top to bottom');

    await page.locator('#ui [data-act="levels"]').first().focus();
    await page.keyboard.press('Enter');
    await page.waitForSelector('#ui .lv-grid');
    await page.evaluate(() => document.activeElement.blur());
    // Locked chapters and levels are disabled and out of the way.
    assert.deepEqual(await tabNames(page, 3), ['Back', 'Jade Garden', 'Level 1, 0 stars, Easy']);
    await saveScreenshot(page, 'keyboard-levels-focus-1280x720');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#hud:not(.hidden)');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the accessibility tree', () => {
  test('names the board, the buttons and says what happens', async () => {
    const { page, context, problems } = await openGame();
    const menuTree = await page.locator('#ui').ariaSnapshot();
    assert.match(menuTree, /button "Play level 1/);
    assert.match(menuTree, /button "Settings"/);

    await playFromTheKeyboard(page);
    const board = await page.locator('body').ariaSnapshot();
    assert.match(board, /application "tessmoor mahjong board"/);
    for (const name of ['Pause', 'Hint', 'Shuffle', 'Undo']) assert.match(board, new RegExp(`button "${name}"`));
    assert.equal(await page.locator('#announce').getAttribute('aria-live'), 'polite');
    const description = await page.locator('#game').evaluate((canvas) =>
      document.getElementById(canvas.getAttribute('aria-describedby')).textContent,
    );
    assert.match(description, /Arrow keys move between the free tiles/);

    await page.keyboard.press('ArrowRight');
    await page.locator('[data-act="shuffle"]').click();
    const said = await page.locator('#announce').ariaSnapshot();
    assert.match(said, /paragraph: .+, free/);
    assert.match(said, /paragraph: Shuffled\. This board can still be cleared\./);

    await page.keyboard.press('Escape');
    await page.locator('[data-act="menu"]').click();
    await page.locator('[data-act="settings"]').click();
    const settings = await page.locator('#ui').ariaSnapshot();
    assert.match(settings, /button "Back"/);
    assert.match(settings, /button "Music" \[pressed\]/);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('says the result of a cleared board', async () => {
    const { page, context, problems } = await openGame();
    await playFromTheKeyboard(page);
    await page.evaluate(() => window.tm.botPlay());
    await page.evaluate(() => window.tm.after());
    await page.waitForSelector('#ui.pop .results');
    assert.match(await announced(page), /^Level 1 cleared in \d+:\d\d with [123] stars?\./);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
