// Devices that synchronise one player key with running services, as the
// page does: one gem per sync, seqs in order, and a sync that got no
// success sent again with the same seq until one comes.

export const PLAYER = 'pk_0123456789abcdefghjk';
// A device that only reads the balance: its first sync adds nothing.
const READER = 'devreader001';

export const deviceName = (index) => `dev${String(index).padStart(9, '0')}`;

export const syncBody = (device, seq, delta, player = PLAYER) =>
  JSON.stringify({
    game: 'tessmoor',
    delta,
    seq,
    inv: [],
    seasons: {},
    daily: { last: '', step: 0, total: 0 },
    join: false,
    player,
    device,
  });

// The status and balance of one sync (of `player`'s key, PLAYER's when not
// given); status 0 when no answer came.
export async function sync(base, device, seq, delta, player = PLAYER) {
  try {
    const reply = await fetch(`${base}/api/sync`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: syncBody(device, seq, delta, player),
    });
    return { status: reply.status, gems: reply.status === 200 ? (await reply.json()).gems : null };
  } catch {
    return { status: 0, gems: null };
  }
}

// The balance as a device that adds nothing reads it through `base`.
export const balance = async (base) => (await sync(base, READER, 1, 0)).gems;

const pause = () => new Promise((resolve) => setTimeout(resolve, 10));

// Runs `devices` devices at once, each sending `count` syncs. `baseFor(d,
// seq, attempt)` picks the service a device's attempt goes to. Every answer's
// status is counted in `statuses` (0: none came); `acknowledged[d]` is the
// last seq device d saw acknowledged and `failures[d]` how often it had to
// send again. Resolves once every sync was acknowledged.
export function streamDevices({ devices, count, baseFor }) {
  const run = {
    statuses: new Map(),
    acknowledged: Array(devices).fill(0),
    failures: Array(devices).fill(0),
    total: () => run.acknowledged.reduce((sum, seq) => sum + seq, 0),
  };
  run.done = Promise.all(
    run.acknowledged.map(async (_, d) => {
      for (let seq = 1; seq <= count; seq += 1) {
        for (let attempt = 0; ; attempt += 1) {
          const { status } = await sync(baseFor(d, seq, attempt), deviceName(d), seq, 1);
          run.statuses.set(status, (run.statuses.get(status) ?? 0) + 1);
          if (status === 200) break;
          run.failures[d] += 1;
          await pause();
        }
        run.acknowledged[d] = seq;
      }
    }),
  );
  return run;
}

// Resolves once `condition()` holds, looking again every few milliseconds.
export async function until(condition) {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 5));
}
