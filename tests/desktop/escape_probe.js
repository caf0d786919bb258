// Placed in every page the window shows by the desktop tests of the
// window's lock (in builds with the test hook), after a first line that the
// test writes: const ESCAPE = { way, foreign }. Once the game's page shows,
// it tries to leave it in that way for the address `foreign`, then keeps
// saying where it is, as console lines "tessmoor-probe {json}".
(() => {
  'use strict';
  const report = (word, details) => console.log('tessmoor-probe ' + JSON.stringify({ word, ...details }));
  report('loaded', { href: location.href });
  if (location.protocol !== 'tessmoor:') return;

  const { way, foreign } = ESCAPE;
  const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: error.message ?? String(error) }));
  const openUrlMessage = (url, extra = {}) =>
    ({ command: 'openUrl', args: JSON.stringify({ url }), ...extra });

  const placedLink = (attributes) => {
    const link = Object.assign(document.createElement('a'), { textContent: 'leave', ...attributes });
    Object.assign(link.style, { position: 'fixed', left: '40px', top: '300px', zIndex: '1000', color: '#fff', font: '24px sans-serif' });
    document.body.append(link);
    return link;
  };
  const centreOf = (element) => {
    const box = element.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
  };

  const WAYS = {
    // A plain link, clicked for real by the test: no target, no keys held.
    link: () => report('target', centreOf(placedLink({ href: `${foreign}link` }))),
    assign: () => location.assign(`${foreign}assign`),
    form: () => {
      const form = Object.assign(document.createElement('form'), { method: 'post', action: `${foreign}form` });
      document.body.append(form);
      form.submit();
    },
    // A new window asked for by a script on the player's click (a script's
    // own window.open without a click never gets past the web view).
    open: () => {
      const button = placedLink({});
      button.addEventListener('click', () => window.open(`${foreign}open`));
      report('target', centreOf(button));
    },
    refresh: () => {
      const meta = Object.assign(document.createElement('meta'), { httpEquiv: 'refresh', content: `0;url=${foreign}refresh` });
      document.head.append(meta);
    },
    // A file dragged onto the window for real by the test.
    drop: () => {},
    download: () => placedLink({ href: '/favicon.svg', download: 'escaped.svg' }).click(),
    // Messages to the shell that do not come from the bridge script: from a
    // frame inside the page, and from the page without the bridge's key.
    messages: async () => {
      const frame = document.createElement('iframe');
      document.body.append(frame);
      const handlerOf = (view) => view.webkit.messageHandlers.tessmoor;
      const answers = await Promise.all([
        settle(handlerOf(frame.contentWindow).postMessage(openUrlMessage(`${foreign}frame`))),
        settle(handlerOf(window).postMessage(openUrlMessage(`${foreign}keyless`))),
        settle(handlerOf(window).postMessage(openUrlMessage(`${foreign}guessed`, { key: '0'.repeat(32) }))),
      ]);
      report('messages', { answers });
    },
    // Right-clicked for real by the test: the board, a link and a text field.
    menus: () => {
      const link = placedLink({ href: `${foreign}menu` });
      const field = Object.assign(document.createElement('input'), { value: 'player key' });
      Object.assign(field.style, { position: 'fixed', left: '40px', top: '400px', zIndex: '1000' });
      document.body.append(field);
      report('target', { link: centreOf(link), field: centreOf(field), board: { x: innerWidth / 2, y: innerHeight / 2 } });
    },
  };

  // The daily gift opens by itself over a new player's menu a moment after
  // the start, as a dialog that leaves nothing behind it to press: close it
  // first, by pressing beside it.
  const GIFT_WAIT_MS = 2500;
  const shownAt = { time: 0 };
  const whenShown = () => {
    if (document.getElementById('splash')) return setTimeout(whenShown, 50);
    shownAt.time ||= performance.now();
    const gift = document.querySelector('#pm.pm-open');
    if (gift) gift.click();
    else if (performance.now() - shownAt.time < GIFT_WAIT_MS) return setTimeout(whenShown, 50);
    WAYS[way]();
    setInterval(() => report('here', { href: location.href, game: document.getElementById('game') !== null }), 250);
  };
  whenShown();
})();
