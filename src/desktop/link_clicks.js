// The shell's link-click handler, placed in the page before any of its
// scripts run. It takes over a click when the page has not handled it, it is
// a primary-button click without Meta or Alt, it lies on (or inside) an
// anchor with an address, the anchor's target (or else the base element's)
// is "_blank" or Ctrl or Shift is held, and the address is http, https,
// mailto or tel: it then cancels the default action and asks the shell to
// open the address in the system browser. The shell's native twin of this
// rule is opensInSystemBrowser (link_clicks.hpp).
(() => {
  'use strict';
  const OPENABLE_SCHEMES = ['http:', 'https:', 'mailto:', 'tel:'];

  const isOpenable = (address) => {
    const colon = address.indexOf(':');
    return colon >= 0 && OPENABLE_SCHEMES.includes(address.slice(0, colon + 1).toLowerCase());
  };

  const linkClick = (event) => {
    const anchor = event.target instanceof Element ? event.target.closest('a[href]') : null;
    const address = anchor && typeof anchor.href === 'string' ? anchor.href : '';
    return {
      alreadyHandled: event.defaultPrevented,
      button: event.button,
      meta: event.metaKey,
      alt: event.altKey,
      ctrl: event.ctrlKey,
      shift: event.shiftKey,
      address,
      target: anchor?.getAttribute('target') ?? '',
      baseTarget: document.querySelector('base[target]')?.getAttribute('target') ?? '',
    };
  };

  const opensInSystemBrowser = (click) => {
    const plainPrimaryClick = !click.alreadyHandled && click.button === 0 && !click.meta && !click.alt;
    const target = click.target || click.baseTarget;
    const asksForNewWindow = target.toLowerCase() === '_blank' || click.ctrl || click.shift;
    return plainPrimaryClick && click.address !== '' && asksForNewWindow && isOpenable(click.address);
  };

  window.addEventListener('click', (event) => {
    const click = linkClick(event);
    if (!opensInSystemBrowser(click)) return;
    event.preventDefault();
    window.__TESSMOOR__.invoke('openUrl', { url: click.address }).catch(() => {});
  });
})();
