// Runs the deal fingerprint natively and as WebAssembly under Node for today
// and compares the two outputs line by line.
import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';

const [nativeProgram, wasmScript] = process.argv.slice(2);
const now = new Date();
const day = [now.getFullYear(), now.getMonth() + 1, now.getDate()].map((n) => String(n).padStart(2, '0')).join('-');

const run = (command, args) => execFileSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
// Node's fetch would make the loader fetch the .wasm by path; it must read the file.
const native = run(nativeProgram, [day]).split('\n');
const wasm = run(process.execPath, ['--no-experimental-fetch', wasmScript, day]).split('\n');

assert.equal(wasm.length, native.length, 'line count');
native.forEach((line, i) => assert.equal(wasm[i], line, `line ${i + 1}`));
console.log(`WebAssembly deals ${native.length - 2} levels and the daily board of ${day} as the native build does`);
