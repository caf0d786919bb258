// Tiles stay crisp at common desktop scalings: Twin Towers (with its
// half-tile rows) at pixel ratios 1, 1.25, 1.5 and 2, as screenshots to look
// at, and every free tile's face compared with the faces of its kind: a
// sprite copied one to one onto whole device pixels looks the same
// wherever it lands, a resampled one does not.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();

// Level 2 is dealt on Twin Towers.
const TOWERS_LEVEL = 1;
const RATIOS = [1, 1.25, 1.5, 2];
// The middle of the board, where the towers' half-tile rows meet.
const CLOSE_UP = { x: 500, y: 280, width: 300, height: 180 };
// Colour steps a copy may differ by; resampling differs by far more.
const TOLERANCE = 4;

// In the page: for each free tile of an ordinary kind, the number of face
// pixels that differ from the first free tile of its kind. The face is
// compared away from its edges, where neighbours' sides and shadows fall.
function facesDifferingFromTheirKind(tolerance) {
  const { tm } = window;
  const view = tm.view;
  const source = document.getElementById('game');
  const canvas = document.createElement('canvas');
  canvas.width = source.width;
  canvas.height = source.height;
  const context = canvas.getContext('2d');
  context.drawImage(source, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;

  const ratio = view.dpr;
  const w = Math.round(view.tw * ratio);
  const h = Math.round(view.th * ratio);
  const margin = Math.max(2, Math.round(view.d * ratio)) + 2;
  const faceOf = (tile) => {
    const x = view.ox + ((tile.x - view.minX) * view.tw) / 2 - tile.z * view.d;
    const y = view.oy + ((tile.y - view.minY) * view.th) / 2 - tile.z * view.d;
    const left = Math.round(x * ratio) + margin;
    const top = Math.round(y * ratio) + margin;
    const face = [];
    for (let row = top; row < top + h - 2 * margin; ++row)
      face.push(...pixels.subarray((row * canvas.width + left) * 4, (row * canvas.width + left + w - 2 * margin) * 4));
    return face;
  };

  const firstOfKind = new Map();
  const differing = [];
  for (const tile of tm.board.tiles.filter((t) => t.kind < 34 && tm.isFree(t))) {
    const face = faceOf(tile);
    const first = firstOfKind.get(tile.kind);
    if (!first) {
      firstOfKind.set(tile.kind, { id: tile.id, face });
      continue;
    }
    let pixels = 0;
    for (let i = 0; i < face.length; i += 4)
      if ([0, 1, 2].some((c) => Math.abs(face[i + c] - first.face[i + c]) > tolerance)) ++pixels;
    differing.push({ tile: tile.id, like: first.id, pixels });
  }
  return differing;
}

describe('crisp tiles', () => {
  for (const ratio of RATIOS) {
    test(`Twin Towers at pixel ratio ${ratio}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, {
        width: 1280,
        height: 720,
        deviceScaleFactor: ratio,
      });
      await page.waitForSelector('#ui .menu');
      await page.evaluate((level) => window.tm.startLevel(level), TOWERS_LEVEL);
      await page.waitForTimeout(150);
      await saveScreenshot(page, `tiles-tower-1280x720@${ratio}`);
      await saveScreenshot(page, `tiles-tower-close-up@${ratio}`, CLOSE_UP);

      const compared = await page.evaluate(facesDifferingFromTheirKind, TOLERANCE);
      assert.ok(compared.length >= 3, `only ${compared.length} faces to compare`);
      assert.deepEqual(compared.filter((face) => face.pixels > 0), [], 'faces unlike others of their kind');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
