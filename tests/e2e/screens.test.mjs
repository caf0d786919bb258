// The screens that show the board through them (level select, themes, how
// to play, settings): screenshots of each over the board of every theme at
// two window sizes, to look at, and the contrast of every text on them
// against the worst case behind: a white board, brighter than any tile.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';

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
const MIN_CONTRAST = 4.5;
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

// Every run of text in the screen root that shows in the window, as boxes
// in page pixels.
function visibleTextRuns(page) {
  return page.evaluate(() => {
    const runs = [];
    const walker = document.createTreeWalker(document.getElementById('ui'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (!text) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const box of range.getClientRects()) {
        const left = Math.max(0, box.left);
        const top = Math.max(0, box.top);
        const right = Math.min(innerWidth, box.right);
        const bottom = Math.min(innerHeight, box.bottom);
        if (right - left >= 1 && bottom - top >= 1) runs.push({ text, left, top, right, bottom });
      }
    }
    return runs;
  });
}

// Makes every text in the screen root transparent, or shows it again.
function setTextHidden(page, hidden) {
  return page.evaluate((hide) => {
    for (const element of document.querySelectorAll('#ui, #ui *')) {
      for (const property of ['color', '-webkit-text-fill-color']) {
        if (hide) element.style.setProperty(property, 'transparent', 'important');
        else element.style.removeProperty(property);
      }
    }
  }, hidden);
}

// Runs in a blank page of its own: for each run of text, the colour of its
// strokes (the pixel that differs most from the same pixel without text)
// against the background pixel behind the run that is closest to it.
async function contrastOfRuns({ shown, bare, runs, ratio }) {
  const pixelsOf = async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  };
  const channel = (value) => {
    const c = value / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  const luminance = (data, at) =>
    0.2126 * channel(data[at]) + 0.7152 * channel(data[at + 1]) + 0.0722 * channel(data[at + 2]);
  const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

  const withText = await pixelsOf(shown);
  const withoutText = await pixelsOf(bare);
  return runs.map((run) => {
    const offsets = [];
    for (let y = Math.ceil(run.top * ratio); y < Math.floor(run.bottom * ratio); ++y)
      for (let x = Math.ceil(run.left * ratio); x < Math.floor(run.right * ratio); ++x)
        offsets.push((y * withText.width + x) * 4);
    let stroke = luminance(withText.data, offsets[0]);
    let strongest = 0;
    for (const at of offsets) {
      const difference = contrast(luminance(withText.data, at), luminance(withoutText.data, at));
      if (difference > strongest) [strongest, stroke] = [difference, luminance(withText.data, at)];
    }
    const ratios = offsets.map((at) => contrast(stroke, luminance(withoutText.data, at)));
    return { text: run.text, contrast: Math.round(Math.min(...ratios) * 100) / 100 };
  });
}

// The contrast of every text of the shown screen, scrolled through whole.
async function screenContrasts(page, reader) {
  const measured = [];
  const height = await page.evaluate(() => document.getElementById('ui').clientHeight);
  for (let top = 0; ; top += height) {
    const scrolled = await page.evaluate((to) => {
      const root = document.getElementById('ui');
      root.scrollTop = to;
      return { at: root.scrollTop, end: root.scrollHeight };
    }, top);
    const runs = await visibleTextRuns(page);
    const shown = (await page.screenshot()).toString('base64');
    await setTextHidden(page, true);
    const bare = (await page.screenshot()).toString('base64');
    await setTextHidden(page, false);
    measured.push(...(await reader.evaluate(contrastOfRuns, { shown, bare, runs, ratio: MEASURING_RATIO })));
    if (scrolled.at + height >= scrolled.end) return measured;
  }
}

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
        const measured = await screenContrasts(page, reader);
        assert.ok(measured.length > 3, `${screen}: ${measured.length} texts`);
        const faint = measured.filter((run) => run.contrast < MIN_CONTRAST);
        assert.deepEqual(faint, [], `${screen} at ${size}`);
        await backToMenu(page);
      }
      await context.close();
    });
  }
});
