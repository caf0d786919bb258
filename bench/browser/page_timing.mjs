// Timings taken inside the served page in headless Chromium.

// The median of a list of numbers, and another percentile of a sorted one.
export const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
export const median = (values) => percentile([...values].sort((a, b) => a - b), 0.5);
// "median 0.120 ms, 99th percentile 1.40 ms, worst 2.10 ms"
export const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${percentile(sorted, 0.5).toFixed(3)} ms, 99th percentile ${percentile(sorted, 0.99).toFixed(2)} ms, worst ${sorted.at(-1).toFixed(2)} ms`;
};

// Milliseconds per call of the bench hook's operation (window.tmBench), for
// `samples` samples of `calls` calls each after ten to warm up: the browser's
// clock ticks in tenths of a millisecond, so quick operations are timed in batches.
export function timeInPage(page, operation, [samples, calls]) {
  return page.evaluate(
    ([name, count, batch]) => {
      const times = [];
      for (let i = 0; i < count + 10; ++i) {
        const start = performance.now();
        for (let k = 0; k < batch; ++k) window.tmBench[name]();
        if (i >= 10) times.push((performance.now() - start) / batch);
      }
      return times;
    },
    [operation, samples, calls],
  );
}

// Milliseconds of one call of the bench hook's operation in each of
// `samples` display frames, after ten to warm up: as the game redraws, once
// a frame, with the browser presenting the picture in between.
export function timeInFrames(page, operation, samples) {
  return page.evaluate(
    ([name, count]) =>
      new Promise((resolve) => {
        const times = [];
        const step = () => {
          const start = performance.now();
          window.tmBench[name]();
          times.push(performance.now() - start);
          if (times.length < count + 10) requestAnimationFrame(step);
          else resolve(times.slice(10));
        };
        requestAnimationFrame(step);
      }),
    [operation, samples],
  );
}

// How long a new window is left blank before the page is opened in it, for a
// load from an open tab: Chromium's own window (its address bar's pages
// among it) starts up in these first moments, on the same two cores.
const TAB_SETTLES_MS = 1500;

// Milliseconds from navigation until the menu's markup is in the page, noted
// by an observer installed before any of the page's scripts run; one per load,
// each in a new window with an empty cache. With `openTab` the page is opened
// in a window that has settled on a blank page, as a player types the address
// into an open browser; without it, in the window as it opens.
// The time comes back as a console message: polling the page from here would
// run the automation's own script in the page while it starts, and slow it.
export async function timesToMenu(browser, base, viewport, loads, { openTab = false } = {}) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    if (openTab) {
      await page.goto('about:blank');
      await new Promise((resolve) => setTimeout(resolve, TAB_SETTLES_MS));
    }
    await page.addInitScript(() => {
      new MutationObserver((changes, observer) => {
        if (document.querySelector('#ui .menu')) {
          console.debug(`menu shown at ${performance.now()}`);
          observer.disconnect();
        }
      }).observe(document, { childList: true, subtree: true });
    });
    const shown = page.waitForEvent('console', { predicate: (message) => message.text().startsWith('menu shown at ') });
    await page.goto(`${base}/`, { waitUntil: 'commit' });
    times.push(Number((await shown).text().slice('menu shown at '.length)));
    await context.close();
  }
  return times;
}

// Milliseconds from a press on the menu's shop button until its panel's
// markup is in and every preview canvas is painted (the painting pass runs
// as the page's elements change, before the next task), once per sample,
// closing the panel in between.
export function timesToOpenShop(page, samples) {
  return page.evaluate(async (count) => {
    const times = [];
    for (let i = 0; i < count + 3; ++i) {
      const start = performance.now();
      document.querySelector('.pm-bar [data-pm="shop"]').click();
      await Promise.resolve();
      const painted = document.querySelectorAll('#pm canvas[data-pm-paint]:not([data-done])').length === 0;
      if (i >= 3 && painted) times.push(performance.now() - start);
      document.querySelector('#pm [data-pm="close"]').click();
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return times;
  }, samples);
}

// Milliseconds of script in each display frame's callbacks, for `samples`
// frames after ten: on an idle menu only the falling effects ask for frames.
// Needs the page opened with `recordFrameScripts` installed.
export const recordFrameScripts = () => {
  window.frameScriptTimes = [];
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    ask((time) => {
      const start = performance.now();
      callback(time);
      window.frameScriptTimes.push(performance.now() - start);
    });
};

export async function frameScriptTimes(page, samples) {
  await page.waitForFunction((count) => window.frameScriptTimes.length >= count + 10, samples);
  return page.evaluate((count) => window.frameScriptTimes.slice(10, count + 10), samples);
}

// Display-frame intervals for `sampleMs`, with the background search's slices
// run in timers as the game runs them (and those slices' times), or without.
// The search starts with the bench hook's startHardSolve.
export function frameIntervals(page, withSearch, sampleMs) {
  return page.evaluate(
    ([sampleMs, search]) =>
      new Promise((resolve) => {
        const intervals = [];
        const slices = [];
        let last = performance.now();
        const end = last + sampleMs;
        let searching = search;
        const slice = () => {
          const start = performance.now();
          searching = window.tmBench.solveSlice() && performance.now() < end;
          slices.push(performance.now() - start);
          if (searching) setTimeout(slice, 0);
        };
        if (search) setTimeout(slice, 0);
        const frame = (now) => {
          intervals.push(now - last);
          last = now;
          if (now < end) requestAnimationFrame(frame);
          else resolve({ intervals, slices });
        };
        requestAnimationFrame(frame);
      }),
    [sampleMs, withSearch],
  );
}
