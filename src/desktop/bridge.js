// The shell bridge, placed in the page before any of its scripts run.
//
//   window.__TESSMOOR__.invoke(command, args) -> Promise
//
// sends the argument record to the shell's command and resolves with the
// command's JSON result, or rejects with its error text. A function among
// the arguments (at any depth) is a channel: the shell calls it with each
// message it sends on it, in order.
//
// `serviceBase` is the game service's address that the shell was built or
// started with; the page puts its paths behind it.
//
// Every message carries the key that the shell wrote into this script for
// this run: the shell refuses a message without it, so only this script,
// in the game's own page, can reach the shell's commands.
(() => {
  'use strict';
  const KEY = '__SENDER_KEY__';
  const SERVICE_BASE = '__SERVICE_BASE__';
  const handler = window.webkit.messageHandlers.tessmoor;
  const channels = new Map();
  let lastChannel = 0;

  const encodeArguments = (args) =>
    JSON.stringify(args ?? {}, (key, value) => {
      if (typeof value !== 'function') return value;
      lastChannel += 1;
      channels.set(lastChannel, value);
      return { __channel: lastChannel };
    });

  const errorText = (failure) => (failure instanceof Error ? failure.message : String(failure));

  const invoke = (command, args) => {
    let message;
    try {
      message = { command: String(command), args: encodeArguments(args), key: KEY };
    } catch (failure) {
      return Promise.reject(errorText(failure));
    }
    return handler.postMessage(message).then(
      (resultJson) => JSON.parse(resultJson),
      (failure) => Promise.reject(errorText(failure)));
  };

  // Called by the shell with each message of a channel.
  const deliver = (channel, message) => channels.get(channel)?.(message);

  Object.defineProperty(window, '__TESSMOOR__', {
    value: Object.freeze({ invoke, deliver, serviceBase: SERVICE_BASE }),
    enumerable: false,
  });
})();
