// Placed in the page by the desktop tests (in builds with the test hook,
// through TESSMOOR_TEST_SCRIPT). It reports what it sees as console lines
// "tessmoor-probe {json}", which the shell's web view writes out.
(() => {
  'use strict';
  const report = (word, details) => console.log('tessmoor-probe ' + JSON.stringify({ word, ...details }));
  const STORED_KEY = 'tessmoor.desktop-test';

  // Stored progress: what an earlier run left, then a mark for the next run.
  const stored = localStorage.getItem(STORED_KEY);
  const written = `run-${Date.now()}`;
  localStorage.setItem(STORED_KEY, written);
  report('storage', { stored, written });

  // The content policy: an inline script put into the page must not run.
  let violation = '';
  document.addEventListener('securitypolicyviolation', (event) => { violation = event.violatedDirective; });
  const inline = document.createElement('script');
  inline.textContent = 'window.__inlineScriptRan = true;';
  document.head.append(inline);

  // Links to click: the main menu's brand link, or one like it until the
  // menu shows it, and a plain link without a target.
  const placedLink = (id, href, target, top) => {
    const link = document.createElement('a');
    link.id = id;
    link.href = href;
    if (target) link.target = target;
    link.textContent = id;
    Object.assign(link.style, { position: 'fixed', left: '20px', top: `${top}px`, zIndex: '1000', color: '#fff', font: '20px sans-serif' });
    document.body.append(link);
    return link;
  };
  const centreOf = (element) => {
    const box = element.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
  };

  // The daily gift opens by itself over a new player's menu a moment after
  // the start; the player closes it by pressing beside it.
  const GIFT_WAIT_MS = 2500;
  const shownAt = { time: 0 };
  const whenShown = () => {
    if (document.getElementById('splash')) return setTimeout(whenShown, 50);
    shownAt.time ||= performance.now();
    const panel = document.querySelector('#pm.pm-open');
    if (panel) panel.click();
    else if (performance.now() - shownAt.time < GIFT_WAIT_MS) return setTimeout(whenShown, 50);
    const brand = document.querySelector('a.brand') ?? placedLink('brand-stand-in', 'https://pelmora.example/', '_blank', 300);
    const plain = placedLink('plain-link', 'https://pelmora.example/plain', '', 360);
    report('shown', {
      inlineScriptRan: window.__inlineScriptRan === true,
      violation,
      hasBridge: typeof window.__TESSMOOR__?.invoke === 'function',
      viewport: { width: innerWidth, height: innerHeight },
      brand: { href: brand.href, ...centreOf(brand) },
      plain: { href: plain.href, ...centreOf(plain) },
    });
  };
  whenShown();

  // What the bridge answers, for the commands the page may and may not call.
  const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error }));
  Promise.all([
    settle(window.__TESSMOOR__.invoke('openUrl', { url: 'file:///etc/passwd' })),
    settle(window.__TESSMOOR__.invoke('runShell', { line: 'true' })),
  ]).then(([file, unknown]) => report('bridge', { file, unknown }));

  addEventListener('click', (event) => report('click', { defaultPrevented: event.defaultPrevented }));
  // Every key the page hears, before any of its own handlers.
  for (const type of ['keydown', 'keyup']) addEventListener(type, (event) => report('key', { type, key: event.key }), true);

  // The update routine: the notice when it covers the page, and each
  // outcome word with what is on the page then.
  let noticeSeen = false;
  let lastOutcome;
  const watchUpdate = () => {
    const notice = document.getElementById('pm-notice');
    if (notice && !noticeSeen) {
      noticeSeen = true;
      report('notice', { text: notice.textContent });
    }
    if (typeof window.__pmUpdate === 'string' && window.__pmUpdate !== lastOutcome) {
      lastOutcome = window.__pmUpdate;
      const toasts = [...document.querySelectorAll('#pm-toasts > *')].map((toast) => toast.textContent);
      report('update', { outcome: lastOutcome, notice: notice !== null, toasts });
    }
    setTimeout(watchUpdate, 50);
  };
  watchUpdate();
})();
