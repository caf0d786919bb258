// The injected click handler (src/desktop/link_clicks.js), run against the
// same table of clicks as the native rule, with a stand-in window and
// document around it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';

const here = new URL('.', import.meta.url);
const table = JSON.parse(readFileSync(new URL('link_click_cases.json', here), 'utf8'));
const script = readFileSync(new URL('../../src/desktop/link_clicks.js', here), 'utf8');

class Element {
  constructor(anchor) { this.anchor = anchor; }
  closest(selector) { return selector === 'a[href]' ? this.anchor : null; }
}

// Loads the handler into a fresh page and returns a function that clicks
// with the given facts and tells what the handler did.
function pageWithHandler() {
  const listeners = [];
  const opened = [];
  let baseTarget = '';
  const window = {
    addEventListener: (type, listener) => type === 'click' && listeners.push(listener),
    __TESSMOOR__: { invoke: (command, args) => { opened.push({ command, url: args.url }); return Promise.resolve(null); } },
  };
  const document = {
    querySelector: (selector) =>
      selector === 'base[target]' && baseTarget ? { getAttribute: () => baseTarget } : null,
  };
  runInNewContext(script, { window, document, Element });

  return (facts) => {
    baseTarget = facts.baseTarget;
    const anchor = facts.address === '' ? null : {
      href: facts.address,
      getAttribute: (name) => (name === 'target' && facts.target !== '' ? facts.target : null),
    };
    const event = {
      target: new Element(anchor),
      defaultPrevented: facts.alreadyHandled,
      button: facts.button,
      metaKey: facts.meta,
      altKey: facts.alt,
      ctrlKey: facts.ctrl,
      shiftKey: facts.shift,
      preventDefault() { this.cancelled = true; },
    };
    opened.length = 0;
    listeners.forEach((listener) => listener(event));
    return { cancelled: event.cancelled === true, opened: [...opened] };
  };
}

for (const { name, click, opens } of table.cases) {
  test(`link click: ${name}`, () => {
    const facts = { ...table.base, ...click };
    const outcome = pageWithHandler()(facts);
    assert.equal(outcome.cancelled, opens);
    assert.deepEqual(outcome.opened, opens ? [{ command: 'openUrl', url: facts.address }] : []);
  });
}

test('a click outside any element is left alone', () => {
  const listeners = [];
  const window = { addEventListener: (type, listener) => listeners.push(listener), __TESSMOOR__: {} };
  runInNewContext(script, { window, document: { querySelector: () => null }, Element });
  const event = { target: {}, button: 0, preventDefault: assert.fail };
  listeners.forEach((listener) => listener(event));
});
