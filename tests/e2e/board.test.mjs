// A Pyramid level in every theme, at two window sizes and two pixel ratios:
// screenshots to look at, and sampled pixels against the colours the table,
// a free tile's face and a blocked tile's darkening must have.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPixel, closeTo, openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const THEMES = [
  { id: 'ivory', face: ['#fffaf0', '#efe4cc'], table: ['#1f6b5a', '#0c3a30'] },
  { id: 'jade', face: ['#f2fff7', '#cfeedd'], table: ['#24435e', '#0d1d30'] },
  { id: 'night', face: ['#e9ecff', '#c5cbef'], table: ['#1c1530', '#08060f'] },
  { id: 'sakura', face: ['#fff3f7', '#f7d3e0'], table: ['#5a2a3e', '#24101a'] },
  { id: 'gold', face: ['#fffbe8', '#f3e2a6'], table: ['#3d2c06', '#170f02'] },
];

// "Jade Garden 6" is dealt on the Pyramid.
const PYRAMID_LEVEL = 5;

// The Pyramid's fit in each window: face size, depth and the face of tile 0.
const WINDOWS = [
  { width: 400, height: 800, tw: 45, th: 58, ox: 26, oy: 183 },
  { width: 1280, height: 720, tw: 48, th: 62, ox: 454, oy: 127 },
];

const DIMMING = [20, 24, 40];
const DIM_ALPHA = 0.22;

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);

// Where a point of the face lies along the face gradient, from the top left
// corner (0) to the bottom right one (1).
function gradientPosition(fx, fy, tw, th) {
  return (fx * tw * tw + fy * th * th) / (tw * tw + th * th);
}

const session = servedPageSession();

describe('a board in every theme', () => {
  for (const theme of THEMES) {
    for (const window of WINDOWS) {
      for (const ratio of [1, 2]) {
        test(`${theme.id} at ${window.width}x${window.height}, ratio ${ratio}`, async () => {
          const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, {
            width: window.width,
            height: window.height,
            deviceScaleFactor: ratio,
            saved: { theme: theme.id },
          });
          await page.waitForSelector('#splash', { state: 'detached' });
          await page.evaluate((level) => window.tm.startLevel(level), PYRAMID_LEVEL);
          await page.waitForTimeout(150);
          await saveScreenshot(page, `board-${theme.id}-${window.width}x${window.height}@${ratio}`);

          const at = (x, y) => canvasPixel(page, Math.round(x * ratio), Math.round(y * ratio));
          const { tw, th, ox, oy } = window;
          const faceColour = mix(rgb(theme.face[0]), rgb(theme.face[1]), gradientPosition(0.75, 0.05, tw, th));

          // Tile 0 is free (a row's end); tile 1 beside it is held on both sides.
          const free = await at(ox + 0.75 * tw, oy + 0.05 * th);
          assert.ok(closeTo(free, faceColour, 10), `free face ${free}, expected ${faceColour.map(Math.round)}`);
          const blocked = await at(ox + tw + 0.75 * tw, oy + 0.05 * th);
          const darkened = mix(faceColour, DIMMING, DIM_ALPHA);
          assert.ok(closeTo(blocked, darkened, 10), `blocked face ${blocked}, expected ${darkened.map(Math.round)}`);

          // Halfway along the left edge the table is a third of the way to its rim colour.
          const reach = 0.75 * Math.max(window.width, window.height);
          const edge = await at(3, 0.45 * window.height);
          const table = mix(rgb(theme.table[0]), rgb(theme.table[1]), (window.width / 2 - 3) / reach);
          assert.ok(closeTo(edge, table, 8), `table ${edge}, expected ${table.map(Math.round)}`);

          assert.deepEqual(problems, []);
          await context.close();
        });
      }
    }
  }
});
