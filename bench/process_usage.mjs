// What a process and all its descendants use, read from /proc: processor
// time and memory.
import { readdirSync, readFileSync } from 'node:fs';

const TICKS_PER_SECOND = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The fields of /proc/PID/stat after the command name: [0] is the state,
// [1] the parent, [11] and [12] the user and system time in ticks.
function statFields(pid) {
  try {
    return readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  } catch {
    return undefined;
  }
}

function childrenOf(pid) {
  return readdirSync('/proc').filter((name) => /^\d+$/.test(name) && statFields(name)?.[1] === String(pid)).map(Number);
}

// The first child process of this one whose command name starts so.
export function childNamed(prefix) {
  return childrenOf(process.pid).find((pid) => readFileSync(`/proc/${pid}/comm`, 'utf8').startsWith(prefix));
}

export function processTree(pid) {
  return [pid, ...childrenOf(pid).flatMap(processTree)];
}

function ticksOf(pid) {
  const fields = statFields(pid);
  return fields ? Number(fields[11]) + Number(fields[12]) : 0;
}

// The processor time the tree takes over `seconds`, in per cent of one core.
export async function cpuPercent(pid, seconds) {
  const before = new Map(processTree(pid).map((p) => [p, ticksOf(p)]));
  await sleep(seconds * 1000);
  const ticks = processTree(pid).reduce((sum, p) => sum + ticksOf(p) - (before.get(p) ?? 0), 0);
  return (100 * ticks) / (TICKS_PER_SECOND * seconds);
}

// kB of one line of a smaps text, such as "Pss" or "Anonymous".
const smapsField = (text, field) => Number(text.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))[1]);

// kB of the process's malloc heap (its [heap] mapping).
function heapOf(pid) {
  const smaps = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  const heap = smaps.split(/\n(?=[0-9a-f]+-[0-9a-f]+ )/).find((mapping) => mapping.split('\n')[0].endsWith('[heap]'));
  return heap ? smapsField(heap, 'Rss') : 0;
}

// Proportional set size, anonymous memory and heap, in kB, of each process of the tree.
export function memoryTree(pid) {
  return processTree(pid).flatMap((p) => {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      const name = readFileSync(`/proc/${p}/comm`, 'utf8').trim();
      return [{ name, pss: smapsField(rollup, 'Pss'), anonymous: smapsField(rollup, 'Anonymous'), heap: heapOf(p) }];
    } catch {
      return [];
    }
  });
}

const mb = (kB) => Math.round(kB / 1024);

// "368 MB (tessmoor 60, WebKitWebProcess 250 anon 118 heap 21, ...)"
export function describeMemory(processes) {
  const total = processes.reduce((sum, p) => sum + p.pss, 0);
  const parts = processes.map((p) => `${p.name} ${mb(p.pss)} anon ${mb(p.anonymous)} heap ${mb(p.heap)}`);
  return `${mb(total)} MB Pss (${parts.join(', ')})`;
}
