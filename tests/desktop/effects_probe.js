// Placed after the page probe by the tests and figures of the falling
// effects. It counts the frames the effects draw on their canvas (each
// starts by clearing it), keeps where the sprites of the last frame before
// the window went out of use stood and where those of the first frame after
// it came back stand, and reports all that four times a second with the
// page's visibility and focus.
(() => {
  'use strict';
  const state = { frames: 0, sprites: [], frozen: null, resumed: null };
  let inUse = document.visibilityState === 'visible' && document.hasFocus();
  let catchNext = false;
  const isEffects = (context) => context.canvas.id === 'pm-fx';

  const clear = CanvasRenderingContext2D.prototype.clearRect;
  CanvasRenderingContext2D.prototype.clearRect = function (...args) {
    if (isEffects(this)) {
      state.frames += 1;
      state.sprites = [];
      if (catchNext) state.resumed = state.sprites;
      catchNext = false;
    }
    return clear.apply(this, args);
  };
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (...args) {
    if (isEffects(this)) {
      const transform = this.getTransform();
      state.sprites.push([transform.e, transform.f]);
    }
    return draw.apply(this, args);
  };

  const followUse = () => {
    const now = document.visibilityState === 'visible' && document.hasFocus();
    if (inUse && !now) state.frozen = state.sprites;
    if (!inUse && now) catchNext = true;
    inUse = now;
  };
  document.addEventListener('visibilitychange', followUse);
  window.addEventListener('focus', followUse);
  window.addEventListener('blur', followUse);

  setInterval(() => {
    const details = { ...state, visibility: document.visibilityState, focus: document.hasFocus() };
    console.log('tessmoor-probe ' + JSON.stringify({ word: 'fx', ...details }));
  }, 250);
})();
