// The season's falling effects in the real program under Xvfb: they draw
// while the window is in use, draw no frame while another window has the
// focus or while the window is minimised, and go on from where they stood
// when it is used again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { DesktopSession, eventually, probeWith } from './desktop_session.mjs';

const EFFECTS_PROBE = path.join(path.dirname(new URL(import.meta.url).pathname), 'effects_probe.js');
// A frame's fall is at most a few pixels; a jump or a new start moves flakes further.
const MOST_A_FLAKE_MOVES_IN_A_FRAME = 12;
const EDGE_CROSSINGS = 2;

let session;
let shell;
let window;
let other;

before(async () => {
  session = await DesktopSession.start();
  shell = session.launch({ env: { TESSMOOR_TEST_SCRIPT: probeWith(readFileSync(EFFECTS_PROBE, 'utf8')) } });
  window = await shell.window(session);
  await shell.report('shown');
});

after(async () => {
  if (other) await other.stop();
  if (shell) await shell.stop();
  session?.stop();
});

const effects = () => shell.reports.filter((report) => report.word === 'fx');
const latest = () => effects().at(-1);

// The probe's reports once `check` holds for the latest.
const whenEffects = (what, check) => eventually(what, () => (latest() && check(latest()) ? latest() : undefined));

// The frames counted over the next few reports, from their first to their last.
async function framesOverReports(count) {
  const from = effects().length;
  await eventually(`${count} reports`, () => (effects().length >= from + count ? true : undefined));
  return [effects()[from].frames, effects().at(-1).frames];
}

const isDrawing = async () => {
  const [first, last] = await framesOverReports(4);
  return last > first;
};

test('the effects draw while the window is in use', async () => {
  await whenEffects('frames of the effects', (fx) => fx.frames > 5 && fx.sprites.length > 0);
  assert.equal(latest().focus, true);
  assert.ok(await isDrawing());
});

test('another window with the focus stops the frames', async () => {
  other = session.openOtherWindow();
  await whenEffects('the focus to leave', (fx) => fx.focus === false);
  const [first, last] = await framesOverReports(8);
  assert.equal(last, first, 'no frame drawn without the focus');
});

test('a minimised window draws nothing either, and comes back where it stood', async () => {
  await session.x('xdotool', 'windowminimize', '--sync', window);
  await whenEffects('the page to be hidden', (fx) => fx.visibility === 'hidden');
  const [first, last] = await framesOverReports(8);
  assert.equal(last, first, 'no frame drawn while minimised');

  await session.x('xdotool', 'windowactivate', '--sync', window);
  const back = await whenEffects('frames again', (fx) => fx.focus && fx.resumed !== null && fx.resumed.length > 0);
  assert.ok(await isDrawing());
  // Each flake one frame further on; one that reached the edge in that frame may come back in from the top.
  const near = back.resumed.filter(([x, y]) =>
    back.frozen.some(([wasX, wasY]) => Math.hypot(x - wasX, y - wasY) <= MOST_A_FLAKE_MOVES_IN_A_FRAME));
  assert.ok(back.resumed.length >= back.frozen.length - EDGE_CROSSINGS, `${back.resumed.length} of ${back.frozen.length} flakes`);
  assert.ok(near.length >= back.resumed.length - EDGE_CROSSINGS,
    `only ${near.length} of ${back.resumed.length} flakes near where they stood: ${JSON.stringify(back)}`);
});
