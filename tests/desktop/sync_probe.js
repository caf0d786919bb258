// Placed in the page by the desktop sync test (TESSMOOR_TEST_SCRIPT). It
// plays the player's part of the key tab and reports what the page shows
// and keeps, as console lines "tessmoor-probe {json}".
(() => {
  'use strict';
  const report = (word, details) => console.log('tessmoor-probe ' + JSON.stringify({ word, ...details }));
  const UNKNOWN_KEY = 'PEL-22222-22222-22222-22222';

  // Runs `then` with what `find` finds, once it finds something.
  const when = (find, then) => {
    const found = find();
    if (found) then(found);
    else setTimeout(() => when(find, then), 100);
  };
  const toasts = () => [...document.querySelectorAll('#pm-toasts .pm-toast')].map((toast) => toast.textContent);
  const press = (selector) => document.querySelector(selector).click();

  // The service's calendar, once the page has fetched and cached it.
  when(() => localStorage.getItem('pelmora.seasons'), (text) => report('calendar', { updated: JSON.parse(text).updated }));

  when(() => document.querySelector('.pm-bar [data-pm="shop"]'), (shop) => {
    shop.click();
    when(() => document.querySelector('#pm [data-pm="tab"][data-arg="key"]'), (tab) => {
      tab.click();
      when(() => document.getElementById('pm-keyin'), (field) => {
        const before = toasts().length;
        field.value = UNKNOWN_KEY;
        press('#pm [data-pm="usekey"]');
        // The answer, after "Checking your key…".
        when(() => toasts().slice(before + 1)[0], (toast) => {
          report('unknown key', { toast });
          press('#pm [data-pm="makekey"]');
          when(() => document.getElementById('pm-keytext')?.textContent.trim(), (key) => report('key', { key }));
        });
      });
    });
  });
})();
