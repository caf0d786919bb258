// Prints the processor time (per cent of one core, all processes) of the
// bare WebKitGTK window drawing 35 sprites over a full-window canvas, as the
// season's falling effects do, in each way of drawing them that was tried:
// every display frame (clearing the whole canvas, or only each sprite's old
// box), as 35 small elements moved by transforms, and on a timer at several
// cadences, beside a still page. Each page runs alone for a while first.
//
//   node bench/desktop/effects_cadence.mjs BUILD
//
// BUILD holds bench/bare_webview (any build type).
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DesktopSession } from '../../tests/desktop/desktop_session.mjs';
import { cpuPercent } from '../process_usage.mjs';
import { startBareWebView } from './bare_webview.mjs';

const build = path.resolve(process.argv[2] ?? 'build/release');
const bareWebView = path.join(build, 'bench/bare_webview');
const pages = path.join(path.dirname(new URL(import.meta.url).pathname), 'pages');
const SETTLE_MS = 3000;
const MEASURE_SECONDS = 10;
const SPRITES = 35;

// The flakes, moved on to a time in seconds, as the effects move them.
const FLAKES = `
  const flakes = Array.from({ length: ${SPRITES} }, (_, i) => ({
    x: (i * 97) % innerWidth, y: (i * 53) % innerHeight, vy: 18 + (i * 7) % 30, r: 4 + (i % 8), ph: i }));
  const sprite = document.createElement('canvas');
  sprite.width = sprite.height = 48;
  const paint = sprite.getContext('2d');
  paint.fillStyle = '#e8f4ff';
  paint.beginPath();
  paint.arc(24, 24, 10, 0, 2 * Math.PI);
  paint.fill();
  const place = (flake, seconds) => ({
    x: flake.x + 6 * Math.sin(1.3 * (flake.ph + seconds)),
    y: (flake.y + flake.vy * seconds) % (innerHeight + 40) - 20,
  });`;

const OVERLAY = `
  const fx = document.getElementById('fx');
  fx.width = innerWidth;
  fx.height = innerHeight;
  const context = fx.getContext('2d');
  context.globalAlpha = 0.8;`;

const drawAll = `
  const draw = (time) => {
    context.clearRect(0, 0, fx.width, fx.height);
    for (const flake of flakes) {
      const { x, y } = place(flake, time / 1000);
      context.drawImage(sprite, x - flake.r, y - flake.r, 2 * flake.r, 2 * flake.r);
    }
  };`;

const everyFrame = (body) => `${body}
  const step = (time) => { draw(time); requestAnimationFrame(step); };
  requestAnimationFrame(step);`;

const onTimer = (ms) => `${drawAll}
  setInterval(() => requestAnimationFrame(draw), ${ms});`;

const oldBoxes = `
  let boxes = [];
  const draw = (time) => {
    for (const [x, y, side] of boxes) context.clearRect(x - 1, y - 1, side + 2, side + 2);
    boxes = flakes.map((flake) => {
      const { x, y } = place(flake, time / 1000);
      context.drawImage(sprite, x - flake.r, y - flake.r, 2 * flake.r, 2 * flake.r);
      return [Math.floor(x - flake.r), Math.floor(y - flake.r), Math.ceil(2 * flake.r) + 1];
    });
  };`;

const elements = `
  const nodes = flakes.map((flake) => {
    const node = document.createElement('canvas');
    node.width = node.height = 2 * flake.r;
    node.getContext('2d').drawImage(sprite, 0, 0, 2 * flake.r, 2 * flake.r);
    Object.assign(node.style, { position: 'fixed', left: '0', top: '0', opacity: '0.8', willChange: 'transform' });
    document.body.append(node);
    return node;
  });
  const draw = (time) => flakes.forEach((flake, i) => {
    const { x, y } = place(flake, time / 1000);
    nodes[i].style.transform = \`translate(\${x - flake.r}px, \${y - flake.r}px)\`;
  });`;

const VARIANTS = [
  ['35 sprites every display frame', `${OVERLAY}${everyFrame(drawAll)}`],
  ['  clearing only each sprite\'s old box', `${OVERLAY}${everyFrame(oldBoxes)}`],
  ['  as 35 small elements moved by transforms', everyFrame(elements)],
  ...[33, 50, 66, 80, 100, 125].map((ms) => [`  on a ${ms} ms timer`, `${OVERLAY}${onTimer(ms)}`]),
];

function pageWith(folder, name, script) {
  const file = path.join(folder, `${name.trim().replaceAll(/\W+/g, '-')}.html`);
  writeFileSync(file, `<!doctype html><title>${name.trim()}</title>
<style>body { margin: 0; overflow: hidden } canvas { position: fixed; inset: 0; display: block; width: 100vw; height: 100vh }
#fx { pointer-events: none }</style>
<canvas id="c"></canvas><canvas id="fx"></canvas>
<script src="reference_canvas.js"></script>
<script>referenceCanvas();${FLAKES}${script}</script>`);
  return file;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const session = await DesktopSession.start();
const folder = mkdtempSync(path.join(tmpdir(), 'tessmoor-cadence-'));
try {
  copyFileSync(path.join(pages, 'reference_canvas.js'), path.join(folder, 'reference_canvas.js'));
  for (const [name, script] of [['still canvas page', ''], ...VARIANTS]) {
    const run = await startBareWebView(session, bareWebView, pageWith(folder, name, script));
    await sleep(SETTLE_MS);
    const cpu = await cpuPercent(run.child.pid, MEASURE_SECONDS);
    await run.stop();
    console.log(`${name.padEnd(50)} ${cpu.toFixed(1)} %`);
  }
} finally {
  session.stop();
  rmSync(folder, { recursive: true, force: true });
}
