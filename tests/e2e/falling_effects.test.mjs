// The falling effects over the main menu: the season's particles on a canvas
// of their own, in the season's colours, rising for sunbeams, and nothing at
// all for a player who prefers less motion.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();
const DESKTOP = { width: 1280, height: 720 };

// The main menu, with every sprite the effects draw counted per display
// frame, with the height it is drawn at.
async function openMenu(query, reducedMotion = 'no-preference') {
  const context = await session.browser.newContext({ viewport: DESKTOP, reducedMotion });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.addInitScript(() => {
    window.fxFrames = [];
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) {
      if (this.canvas.id === 'pm-fx') window.fxFrames.at(-1)?.push(this.getTransform().f);
      return draw.apply(this, args);
    };
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      ask((time) => {
        window.fxFrames.push([]);
        callback(time);
      });
  });
  await page.goto(`${session.base}/${query}`);
  await page.waitForSelector('#splash', { state: 'detached' });
  await page.waitForSelector('#ui .menu');
  // Ten frames of the effects drawn; for a player who prefers less motion,
  // the time they would take, in which none may come.
  if (reducedMotion === 'reduce') await page.waitForTimeout(1000);
  else await page.waitForFunction(() => window.fxFrames.filter((frame) => frame.length > 0).length >= 10);
  return { page, context, problems };
}

// Sprites drawn in each of the last frames that drew any.
async function drawnPerFrame(page) {
  return page.evaluate(() => window.fxFrames.filter((frame) => frame.length > 0).slice(-20));
}

// Share of the overlay's solid pixels close to one of the colours.
async function shareInColours(page, colours) {
  return page.evaluate((hexes) => {
    const canvas = document.getElementById('pm-fx');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const wanted = hexes.map((hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)));
    let solid = 0;
    let close = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i + 3] < 150) continue;
      solid += 1;
      if (wanted.some((c) => Math.abs(c[0] - pixels[i]) + Math.abs(c[1] - pixels[i + 1]) + Math.abs(c[2] - pixels[i + 2]) < 40))
        close += 1;
    }
    return { solid, share: solid === 0 ? 0 : close / solid };
  }, colours);
}

describe('falling effects', () => {
  test('winter shows 35 snowflakes in its light and accent over the menu', async () => {
    const { page, context, problems } = await openMenu('?debug&season=winter');
    const style = await page.evaluate(() => {
      const canvas = document.getElementById('pm-fx');
      const computed = getComputedStyle(canvas);
      return {
        off: canvas.classList.contains('off'),
        z: computed.zIndex,
        events: computed.pointerEvents,
        hidden: canvas.getAttribute('aria-hidden'),
        size: [canvas.width, canvas.height],
      };
    });
    assert.deepEqual(style, { off: false, z: '12', events: 'none', hidden: 'true', size: [1280, 720] });
    const frames = await drawnPerFrame(page);
    assert.ok(frames.length >= 10, `frames drawn: ${frames.length}`);
    assert.equal(Math.max(...frames.map((frame) => frame.length)), 35);
    assert.ok(Math.min(...frames.map((frame) => frame.length)) >= 32);
    const colours = await shareInColours(page, ['#e8f4ff', '#9fd8ff']);
    assert.ok(colours.solid > 200 && colours.share > 0.9, JSON.stringify(colours));
    await saveScreenshot(page, 'falling-effects-winter');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('summer shows 14 sunbeams rising', async () => {
    const { page, context, problems } = await openMenu('?debug&season=summer');
    const before = (await drawnPerFrame(page)).at(-1);
    await page.waitForTimeout(500);
    const later = await drawnPerFrame(page);
    assert.equal(Math.max(...later.map((frame) => frame.length)), 14);
    // Particles keep their order; one that left at the top comes back below.
    const risen = later.at(-1).filter((y, i) => y < before[i]).length;
    assert.ok(risen >= 12, `risen: ${risen} of ${before.length}`);
    await saveScreenshot(page, 'falling-effects-summer');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a player who prefers less motion sees no effects', async () => {
    const { page, context, problems } = await openMenu('?debug&season=winter', 'reduce');
    assert.equal(await page.evaluate(() => document.getElementById('pm-fx').classList.contains('off')), true);
    assert.deepEqual(await drawnPerFrame(page), []);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('pm-fx')).display), 'none');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
