// Starts the bare WebKitGTK window (bare_webview) in a desktop session,
// showing an empty page or one of pages/; resolves once its window shows.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { ShellRun, eventually } from '../../tests/desktop/desktop_session.mjs';

const pages = path.join(path.dirname(new URL(import.meta.url).pathname), 'pages');

export async function startBareWebView(session, program, pageName = undefined) {
  const args = pageName ? [path.resolve(pages, pageName)] : [];
  const bare = new ShellRun(spawn(program, args, { env: session.env, stdio: ['ignore', 'pipe', 'pipe'], detached: true }));
  await eventually('the bare window', async () =>
    (await session.x('xdotool', 'search', '--onlyvisible', '--pid', String(bare.child.pid)).catch(() => '')) || undefined);
  return bare;
}
