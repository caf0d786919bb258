// Sizes the page's canvas #c to the window's device pixels and paints it
// with a table-like gradient, again whenever the window's size changes (a
// web view may load the page before its window has a size); returns its 2D
// context.
function referenceCanvas() {
  const canvas = document.getElementById('c');
  const context = canvas.getContext('2d', { alpha: false });
  const paint = () => {
    canvas.width = Math.round(innerWidth * devicePixelRatio);
    canvas.height = Math.round(innerHeight * devicePixelRatio);
    const gradient = context.createRadialGradient(canvas.width / 2, canvas.height * 0.45, 0, canvas.width / 2, canvas.height * 0.45, canvas.width);
    gradient.addColorStop(0, '#1d6b55');
    gradient.addColorStop(1, '#0c3a30');
    context.fillStyle = gradient;
    context.fillRect(0, 0, canvas.width, canvas.height);
  };
  paint();
  addEventListener('resize', paint);
  return context;
}
