// Placed in the page beside the desktop tests' probe by the memory figures
// (bench/figures.mjs): notes every canvas the page makes and draws on, and
// the WebAssembly memory, and reports what they hold once a second as a probe
// line "holdings". A canvas holds its pixels only once something is drawn on
// it, so the ones never drawn on are counted apart.
(() => {
  'use strict';
  const report = (details) => console.log('tessmoor-probe ' + JSON.stringify({ word: 'holdings', ...details }));
  const canvases = new Set();
  const drawn = new WeakSet();

  const makeElement = Document.prototype.createElement;
  Document.prototype.createElement = function createElement(name, ...rest) {
    const element = makeElement.call(this, name, ...rest);
    if (String(name).toLowerCase() === 'canvas') canvases.add(new WeakRef(element));
    return element;
  };
  const context2d = CanvasRenderingContext2D.prototype;
  for (const method of ['clearRect', 'fillRect', 'fill', 'stroke', 'drawImage', 'fillText', 'putImageData']) {
    const original = context2d[method];
    context2d[method] = function drawing(...args) {
      drawn.add(this.canvas);
      return original.apply(this, args);
    };
  }

  let memory;
  const keepMemory = (result) => {
    const instance = result.instance ?? result;
    memory ??= Object.values(instance.exports ?? {}).find((value) => value instanceof WebAssembly.Memory);
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keepMemory);
  }

  // "WxH" of the drawn canvases, largest first, with their megabytes at four bytes a pixel.
  const holdings = () => {
    for (const element of document.querySelectorAll('canvas')) {
      if (![...canvases].some((kept) => kept.deref() === element)) canvases.add(new WeakRef(element));
    }
    const live = [...canvases].map((kept) => kept.deref()).filter((element) => element && element.width * element.height > 0);
    const sizes = (list) => list.map((element) => element.width * element.height * 4);
    const megabytes = (list) => sizes(list).reduce((sum, bytes) => sum + bytes, 0) / 2 ** 20;
    const painted = live.filter((element) => drawn.has(element)).sort((a, b) => b.width * b.height - a.width * a.height);
    const blank = live.filter((element) => !drawn.has(element));
    return {
      canvasMB: megabytes(painted),
      canvases: painted.map((element) => `${element.id || 'offscreen'} ${element.width}x${element.height}`),
      blankCanvases: blank.length,
      blankCanvasMB: megabytes(blank),
      wasmMB: memory ? memory.buffer.byteLength / 2 ** 20 : 0,
      elements: document.getElementsByTagName('*').length,
    };
  };
  setInterval(() => report(holdings()), 1000);
})();
