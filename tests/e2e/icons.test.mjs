// The page's drawn icons read as what they mean, at device pixel ratios 1,
// 1.5 and 2: the pause button two upright bars, Shuffle two crossing
// arrows, a locked level a padlock with its shackle. Each icon is found by
// its ink: the difference between a screenshot with it and one without.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';
import { installPixelReading } from './text_contrast.mjs';

const session = servedPageSession();

const RATIOS = [1, 1.5, 2];
const WINDOW = { width: 400, height: 800 };
const INKED = 0.6;
const EMPTY = 0.35;

// Points of each icon, as offsets in page pixels from the middle of the
// element, that its ink must cover (inked) or leave (empty).
const ICONS = [
  {
    name: 'pause',
    selector: '#hud [data-act="pause"]',
    hide: 'children',
    inked: [[-4, 0], [4, 0], [-4, -6], [-4, 6], [4, -6], [4, 6]],
    empty: [[0, 0], [0, -6], [0, 6], [-9, 0], [9, 0]],
  },
  {
    name: 'shuffle',
    selector: '#shuffle-btn .ti',
    hide: 'self',
    // the crossing in the middle, the four ends, the two arrow heads
    inked: [[0, 0], [-9, -5], [-9, 5], [8, -5], [8, 5], [6, -7], [6, 7]],
    empty: [[0, -9], [0, 9], [-9, 0]],
  },
  {
    name: 'lock',
    selector: '#ui .lv.locked .lock',
    hide: 'self',
    // the body, the shackle's two sides, and the hole inside it
    inked: [[0, 3], [-3, 5], [3, 5], [-2.5, -2], [2.5, -2]],
    empty: [[0, -2.5]],
  },
];

// Runs in a blank page: the ink at each point, 0 to 1 of the strongest
// difference within the box, and the strongest itself (0 to 1 of white
// against black).
async function inkAt({ shown, bare, box, points, ratio }) {
  const { pixelsOf } = window;
  const withIcon = await pixelsOf(shown);
  const without = await pixelsOf(bare);
  const difference = (x, y) => {
    const at = (y * withIcon.width + x) * 4;
    let most = 0;
    for (let c = 0; c < 3; ++c) most = Math.max(most, Math.abs(withIcon.data[at + c] - without.data[at + c]));
    return most / 255;
  };
  let strongest = 0;
  for (let y = Math.floor(box.top * ratio); y < Math.ceil(box.bottom * ratio); ++y)
    for (let x = Math.floor(box.left * ratio); x < Math.ceil(box.right * ratio); ++x)
      strongest = Math.max(strongest, difference(x, y));
  const middleX = (box.left + box.right) / 2;
  const middleY = (box.top + box.bottom) / 2;
  const ink = points.map(([dx, dy]) => {
    const value = difference(Math.floor((middleX + dx) * ratio), Math.floor((middleY + dy) * ratio));
    return Math.round((value / strongest) * 100) / 100;
  });
  return { strongest, ink };
}

function setIconHidden(page, icon, hidden) {
  return page.evaluate(
    ([selector, hide, isHidden]) => {
      const element = document.querySelector(selector);
      const targets = hide === 'children' ? Array.from(element.children) : [element];
      for (const target of targets) target.style.visibility = isHidden ? 'hidden' : '';
    },
    [icon.selector, icon.hide, hidden],
  );
}

async function measureIcon(page, reader, icon, ratio) {
  const box = await page.evaluate((selector) => {
    const rect = document.querySelector(selector).getBoundingClientRect();
    return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom };
  }, icon.selector);
  const shown = (await page.screenshot()).toString('base64');
  await setIconHidden(page, icon, true);
  const bare = (await page.screenshot()).toString('base64');
  await setIconHidden(page, icon, false);
  const points = [...icon.inked, ...icon.empty];
  await installPixelReading(reader);
  const { strongest, ink } = await reader.evaluate(inkAt, { shown, bare, box, points, ratio });
  await saveScreenshot(page, `icon-${icon.name}-${ratio}x`, {
    x: box.left - 4,
    y: box.top - 4,
    width: box.right - box.left + 8,
    height: box.bottom - box.top + 8,
  });
  return { strongest, inked: ink.slice(0, icon.inked.length), empty: ink.slice(icon.inked.length) };
}

describe('the drawn icons', () => {
  for (const ratio of RATIOS) {
    test(`read as what they mean at ratio ${ratio}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, {
        ...WINDOW,
        deviceScaleFactor: ratio,
        still: true,
      });
      await page.waitForSelector('#ui .menu');
      const reader = await context.newPage();
      const measured = {};
      await page.locator('#ui [data-act="levels"]').first().click();
      await page.waitForSelector('#ui .lv.locked');
      measured.lock = await measureIcon(page, reader, ICONS[2], ratio);
      await page.evaluate(() => window.tm.startLevel(0));
      await page.waitForSelector('#hud:not(.hidden)');
      for (const icon of ICONS.slice(0, 2)) measured[icon.name] = await measureIcon(page, reader, icon, ratio);

      for (const icon of ICONS) {
        const { strongest, inked, empty } = measured[icon.name];
        // Sharp: somewhere the strokes cover whole device pixels.
        assert.ok(strongest > 0.4, `${icon.name}: strongest ink ${strongest}`);
        inked.forEach((value, i) => assert.ok(value >= INKED, `${icon.name} inked at ${icon.inked[i]}: ${value}`));
        empty.forEach((value, i) => assert.ok(value <= EMPTY, `${icon.name} empty at ${icon.empty[i]}: ${value}`));
      }
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
