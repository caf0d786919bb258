// Throwaway PostgreSQL 15 clusters for the service's tests and figures,
// through scripts/postgres_cluster.sh: each in a temporary folder of its own,
// reached through a socket in that folder.
import { execFile } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const SCRIPT = fileURLToPath(new URL('../../scripts/postgres_cluster.sh', import.meta.url));
const PSQL = '/usr/lib/postgresql/15/bin/psql';

async function script(...args) {
  const { stdout } = await run(SCRIPT, args);
  return stdout.trim().split('\n').at(-1);
}

// One cluster in `folder`: its connection string, and what a test does to it.
function cluster(folder, url, flags = []) {
  return {
    url,
    folder,
    start: () => script('start', folder, ...flags),
    // "fast" disconnects the clients and shuts down cleanly; "immediate"
    // is a crash.
    stop: (mode = 'fast') => script('stop', folder, mode),
    promote: () => script('promote', folder),
    // The rows a query gives, each as its columns separated by "|".
    query: async (sql) => {
      const { stdout } = await run(PSQL, ['-X', '-tA', '-v', 'ON_ERROR_STOP=1', '-d', url, '-c', sql]);
      return stdout.split('\n').filter((line) => line !== '');
    },
  };
}

// A folder that holds the clusters of one test, and the clusters in it.
export async function makeClusters() {
  const root = mkdtempSync(path.join(tmpdir(), 'tessmoor-postgres-'));
  chmodSync(root, 0o755); // the clusters' owner must reach its folders inside
  const started = [];
  return {
    // A new primary, with more server settings given as "NAME=VALUE".
    async primary(settings = []) {
      const folder = path.join(root, `cluster${started.length}`);
      const flags = settings.flatMap((setting) => ['-c', setting]);
      const url = await script('start', folder, ...flags);
      started.push(folder);
      return cluster(folder, url, flags);
    },
    // A synchronous hot standby of `primary`.
    async standby(primary) {
      const folder = path.join(root, `cluster${started.length}`);
      const url = await script('standby', primary.folder, folder);
      started.push(folder);
      return cluster(folder, url);
    },
    // Stops every cluster still running and removes the folder.
    async remove() {
      await Promise.all(started.map((folder) => script('stop', folder, 'immediate').catch(() => {})));
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// One connection string naming several clusters, of which the service takes
// the one that accepts writes.
export const eitherUrl = (...clusters) => {
  const hosts = clusters.map((c) => c.url.match(/host=(\S+)/)[1]);
  return `host=${hosts.join(',')} port=${hosts.map(() => 5432).join(',')} user=tess dbname=postgres target_session_attrs=read-write`;
};
