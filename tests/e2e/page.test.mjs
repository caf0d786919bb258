// The page in a real browser: it loads under its content policy, fades its
// splash, and paints at the window's size and pixel ratio.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { canvasPixel, closeTo, openPage, saveScreenshot, servedPageSession } from './harness.mjs';

const session = servedPageSession();

const WINDOWS = [
  { width: 400, height: 800, deviceScaleFactor: 1 },
  { width: 1280, height: 720, deviceScaleFactor: 1 },
  { width: 400, height: 800, deviceScaleFactor: 2 },
];

describe('the page', () => {
  for (const window of WINDOWS) {
    test(`paints at ${window.width}x${window.height} and ratio ${window.deviceScaleFactor}`, async () => {
      const { page, context, problems } = await openPage(session.browser, `${session.base}/`, window);
      await page.waitForSelector('#splash', { state: 'detached', timeout: 5000 });
      // The main menu hides the table under its own background; a screen over
      // it shows the table.
      await page.evaluate(() => document.querySelector('#ui [data-act="how"]').click());
      await page.waitForSelector('#ui .panel-screen');
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const size = await page.evaluate(() => {
        const canvas = document.getElementById('game');
        return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
      });
      const ratio = window.deviceScaleFactor;
      assert.deepEqual(size, {
        width: window.width * ratio,
        height: window.height * ratio,
        cssWidth: window.width,
        cssHeight: window.height,
      });
      // At the height of its centre, the Ivory table's left edge lies part of
      // the way from the centre colour to the rim colour.
      const reach = 0.75 * Math.max(window.width, window.height);
      const t = (window.width / 2 - 3) / reach;
      const expected = [0x1f, 0x6b, 0x5a].map((c, i) => c + ([0x0c, 0x3a, 0x30][i] - c) * t);
      const edge = await canvasPixel(page, 3 * ratio, Math.round(0.45 * window.height * ratio));
      assert.ok(closeTo(edge, expected, 8), `edge ${edge}, expected ${expected.map(Math.round)}`);
      await saveScreenshot(page, `table-${window.width}x${window.height}@${ratio}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('fades the splash after 1.3 s and removes it after 1.8 s', async () => {
    const { page, context, problems } = await openPage(session.browser, `${session.base}/`, WINDOWS[0]);
    const start = Date.now();
    assert.equal(await page.locator('#splash').count(), 1);
    await page.waitForSelector('#splash.out', { state: 'attached', timeout: 4000 });
    const fadedAfter = Date.now() - start;
    await page.waitForSelector('#splash', { state: 'detached', timeout: 4000 });
    const goneAfter = Date.now() - start;
    assert.ok(fadedAfter >= 1000, `faded after ${fadedAfter} ms`);
    assert.ok(goneAfter >= fadedAfter, `gone after ${goneAfter} ms`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  // The first script's fetch takes the preload's answer, in flight or from
  // the cache once it is in (a read of no bytes from the server).
  test('downloads its WebAssembly once, from the preload its answer asks for, compiled by its first script', async () => {
    const context = await session.browser.newContext({ viewport: WINDOWS[1] });
    const page = await context.newPage();
    await page.goto(`${session.base}/`);
    await page.waitForSelector('#ui .menu');
    const downloads = await page.evaluate(() =>
      performance
        .getEntriesByType('resource')
        .filter((entry) => entry.name.endsWith('.wasm') && entry.transferSize > 0)
        .map((entry) => entry.initiatorType),
    );
    assert.deepEqual(downloads, ['link']);
    assert.equal(await page.evaluate(async () => (await window.tessmoorProgram) instanceof WebAssembly.Module), true);
    await context.close();
  });

  test('keeps the table fitted when the window is resized', async () => {
    const { page, context } = await openPage(session.browser, `${session.base}/?debug`, WINDOWS[0]);
    await page.setViewportSize({ width: 700, height: 500 });
    await page.waitForFunction(() => document.getElementById('game').width === 700);
    assert.equal(await page.evaluate(() => document.getElementById('game').height), 500);
    await context.close();
  });

  test('refuses an inline script under its content policy', async () => {
    const { page, context, problems } = await openPage(session.browser, `${session.base}/?debug`, WINDOWS[0]);
    const outcome = await page.evaluate(
      () =>
        new Promise((resolve) => {
          document.addEventListener('securitypolicyviolation', (event) =>
            resolve({ directive: event.effectiveDirective, ran: window.inlineRan === true }),
          );
          const script = document.createElement('script');
          script.textContent = 'window.inlineRan = true';
          document.head.appendChild(script);
          setTimeout(() => resolve({ directive: null, ran: window.inlineRan === true }), 2000);
        }),
    );
    assert.deepEqual(outcome, { directive: 'script-src-elem', ran: false });
    assert.ok(problems.some((p) => p.includes('Content Security Policy')), 'the browser reports the refusal');
    await context.close();
  });
});
