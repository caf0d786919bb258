// tessmoor-serve as a process of its own for the service's operations
// tests: started with its admin listener, its standard error kept, its
// exit awaited.
import { spawn } from 'node:child_process';

import { OLDER_SEASONS } from './harness.mjs';

// Starts tessmoor-serve with its admin listener; resolves once both
// addresses are printed, with the process, both addresses and what it has
// written to standard error so far (`log()`).
export function startService(extraArguments = []) {
  const server = spawn(
    process.env.TESSMOOR_SERVE,
    ['--port', '0', '--seasons', OLDER_SEASONS, '--admin', '127.0.0.1:0', ...extraArguments],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let errors = '';
  server.stderr.on('data', (chunk) => {
    errors += chunk;
  });
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  return new Promise((resolve, reject) => {
    let output = '';
    exited.then(({ code }) => reject(new Error(`tessmoor-serve exited with ${code}: ${errors}`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const admin = output.match(/tessmoor-serve: admin (http:\/\/127\.0\.0\.1:\d+)\/metrics/);
      const base = output.match(/tessmoor-serve: (http:\/\/127\.0\.0\.1:\d+)\//);
      if (admin && base) resolve({ process: server, base: base[1], admin: admin[1], log: () => errors, exited });
    });
  });
}
