// The page in a real browser: it loads under its content policy, fades its
// splash, and paints the table at the window's size and pixel ratio.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { canvasPixel, closeTo, launchBrowser, openPage, saveScreenshot, startServer } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const WINDOWS = [
  { width: 400, height: 800, deviceScaleFactor: 1 },
  { width: 1280, height: 720, deviceScaleFactor: 1 },
  { width: 400, height: 800, deviceScaleFactor: 2 },
];

describe('the page', () => {
  for (const window of WINDOWS) {
    test(`paints the table at ${window.width}x${window.height} and ratio ${window.deviceScaleFactor}`, async () => {
      const { page, context, problems } = await openPage(browser, `${server.base}/`, window);
      await page.waitForSelector('#splash', { state: 'detached', timeout: 5000 });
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
      // The gradient's centre lies at half the width and 0.45 of the height.
      const centre = await canvasPixel(page, (window.width / 2) * ratio, Math.round(0.45 * window.height * ratio));
      assert.ok(closeTo(centre, [0x1f, 0x6b, 0x5a], 8), `centre ${centre}`);
      const corner = await canvasPixel(page, 1, window.height * ratio - 2);
      assert.ok(corner[1] < 0x6b - 20 && corner[1] > 0x3a - 8, `corner ${corner} lies towards the rim colour`);
      await saveScreenshot(page, `table-${window.width}x${window.height}@${ratio}`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('fades the splash after 1.3 s and removes it after 1.8 s', async () => {
    const { page, context, problems } = await openPage(browser, `${server.base}/`, WINDOWS[0]);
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

  test('keeps the table fitted when the window is resized', async () => {
    const { page, context } = await openPage(browser, `${server.base}/?debug`, WINDOWS[0]);
    await page.setViewportSize({ width: 700, height: 500 });
    await page.waitForFunction(() => document.getElementById('game').width === 700);
    assert.equal(await page.evaluate(() => document.getElementById('game').height), 500);
    await context.close();
  });

  test('refuses an inline script under its content policy', async () => {
    const { page, context, problems } = await openPage(browser, `${server.base}/?debug`, WINDOWS[0]);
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
