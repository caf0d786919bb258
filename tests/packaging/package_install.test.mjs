// The Debian packages as a player and an operator get them: built by
// scripts/package.sh from a release build, installed with apt-get into this
// very system, the game started as the desktop starts it, from its desktop
// entry, and both packages removed again, leaving nothing behind but the
// player's own data folder. Needs root (apt-get) and the desktop tests'
// window screenshot tool.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { DesktopSession, eventually } from '../desktop/desktop_session.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const source = path.resolve(here, '../..');
const packageBuild = path.resolve(process.env.TESSMOOR_PACKAGE_BUILD ?? path.join(source, 'build/package'));
const version = process.env.TESSMOOR_VERSION;
const screenshotTool = process.env.TESSMOOR_WINDOW_SCREENSHOT;
const screenshotDir = process.env.TESSMOOR_SCREENSHOTS ?? path.join(source, 'build/screenshots');
const SPLASH_BACKGROUND = '#131824';
const ID = 'com.pelmora.tessmoor';
const ICON_SIZES = [16, 24, 32, 48, 64, 128, 192, 256, 512];
// Where the desktop and `man` look for what the packages install, and
// everything else a package could leave behind.
const SYSTEM_FOLDERS = ['/usr', '/etc', '/opt', '/var/lib', '/var/cache'];

const PACKAGES = [
  {
    name: 'tessmoor',
    section: 'games',
    needs: ['libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libsoup-3.0-0', 'libsodium23'],
    files: [
      './usr/bin/tessmoor',
      `./usr/share/applications/${ID}.desktop`,
      `./usr/share/metainfo/${ID}.metainfo.xml`,
      `./usr/share/icons/hicolor/scalable/apps/${ID}.svg`,
      ...ICON_SIZES.map((size) => `./usr/share/icons/hicolor/${size}x${size}/apps/${ID}.png`),
      './usr/share/man/man6/tessmoor.6.gz',
      './usr/share/doc/tessmoor/copyright',
      './usr/share/doc/tessmoor/changelog.gz',
    ],
  },
  {
    name: 'tessmoor-serve',
    section: 'net',
    needs: ['libsqlite3-0', 'libpq5', 'libcpp-httplib0.11', 'libsodium23'],
    files: [
      './usr/bin/tessmoor-serve',
      './usr/bin/tessmoor-cli',
      './usr/share/man/man1/tessmoor-serve.1.gz',
      './usr/share/man/man1/tessmoor-cli.1.gz',
      './usr/share/doc/tessmoor-serve/copyright',
      './usr/share/doc/tessmoor-serve/changelog.gz',
      ...(existsSync(path.join(source, 'packaging/tessmoor-serve.service'))
        ? ['./usr/lib/systemd/system/tessmoor-serve.service']
        : []),
    ],
  },
];

const run = (program, ...args) => execFileSync(program, args, { encoding: 'utf8' });
const apt = (...args) =>
  run('apt-get', '-y', '-q', '-o', 'DPkg::Lock::Timeout=600', ...args);
const isInstalled = (name) =>
  spawnSync('dpkg-query', ['-W', '-f=${Status}', name], { encoding: 'utf8' }).stdout.includes('ok installed');

// Every path under the system's folders.
function systemFiles() {
  const { stdout } = spawnSync('find', [...SYSTEM_FOLDERS, '-xdev'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return new Set(stdout.split('\n').filter(Boolean));
}

// The paths of `after` missing from `before` that no installed package
// owns (another program may install packages meanwhile).
function leftovers(before, after) {
  const added = [...after].filter((file) => !before.has(file));
  return added.filter((file) => spawnSync('dpkg-query', ['-S', file]).status !== 0);
}

let debs;
let session;
let filesBeforeInstall;
let dataFolder;

before(() => {
  // The test build's page is the one a release build would make: taken as
  // it is, it need not be built a second time.
  const pageFrom = process.env.TESSMOOR_PAGE_FROM;
  execFileSync(path.join(source, 'scripts/package.sh'), pageFrom ? [`-DTESSMOOR_PAGE_FROM=${pageFrom}`] : [], {
    env: { ...process.env, PACKAGE_BUILD: packageBuild },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const folder = path.join(packageBuild, 'packages');
  debs = Object.fromEntries(PACKAGES.map(({ name }) => {
    const file = readdirSync(folder).find((entry) => entry.startsWith(`${name}_`) && entry.endsWith('.deb'));
    assert.ok(file, `no ${name} package in ${folder}`);
    return [name, path.join(folder, file)];
  }));
  // An earlier run that stopped half-way may have left them installed.
  const installed = PACKAGES.map(({ name }) => name).filter(isInstalled);
  if (installed.length) apt('purge', ...installed);
});

after(() => {
  session?.stop();
  const installed = PACKAGES.map(({ name }) => name).filter(isInstalled);
  if (installed.length) apt('purge', ...installed);
});

for (const { name, section, needs, files } of PACKAGES) {
  test(`${name} names its version, maintainer and section, and its dependencies come from its programs`, () => {
    const field = (key) => run('dpkg-deb', '-f', debs[name], key).trim();
    assert.equal(field('Package'), name);
    assert.equal(field('Version'), version);
    assert.match(field('Maintainer'), /^pelmora <[^@\s]+@[^@\s]+>$/);
    assert.equal(field('Section'), section);
    assert.match(field('Description'), /^\S.{10,79}\n /);
    // dpkg-shlibdeps writes each library's package with the least version
    // whose symbols the programs use.
    const depends = field('Depends');
    for (const library of ['libc6', 'libstdc++6', ...needs]) {
      assert.match(depends, new RegExp(`(^|, )${library.replace(/[.+]/g, '\\$&')} \\(>= `), depends);
    }
  });

  test(`${name} holds its programs, manual pages and the files the desktop reads`, () => {
    const listed = run('dpkg-deb', '--contents', debs[name]).split('\n').map((line) => line.split(/\s+/)[5]);
    for (const file of files) assert.ok(listed.includes(file), file);
  });
}

test('the game package passes AppStream\'s check of an installed tree', () => {
  const tree = mkdtempSync(path.join(tmpdir(), 'tessmoor-tree-'));
  try {
    run('dpkg-deb', '--extract', debs.tessmoor, tree);
    const { status, stdout, stderr } = spawnSync('appstreamcli', ['validate-tree', '--no-net', tree], { encoding: 'utf8' });
    assert.equal(status, 0, `${stdout}${stderr}`);
  } finally {
    rmSync(tree, { recursive: true, force: true });
  }
});

const lintian = spawnSync('which', ['lintian']).status === 0;

test('lintian finds no error in the packages', { skip: !lintian && 'lintian is not installed' }, () => {
  const { stdout } = spawnSync('lintian', ['--fail-on', 'none', debs.tessmoor, debs['tessmoor-serve']], {
    encoding: 'utf8',
  });
  // Debian's own games live in /usr/games; this one stays in /usr/bin, on
  // every PATH, as a `cmake --install` puts it.
  const errors = stdout.split('\n').filter((line) => line.startsWith('E: '));
  assert.deepEqual(errors.filter((line) => !line.includes('package-section-games-but-contains-no-game')), [], stdout);
});

test('apt-get installs both packages where the desktop and man look', () => {
  filesBeforeInstall = systemFiles();
  apt('install', debs.tessmoor, debs['tessmoor-serve']);
  for (const { name } of PACKAGES) assert.ok(isInstalled(name), name);
  for (const file of [
    `/usr/share/applications/${ID}.desktop`,
    `/usr/share/metainfo/${ID}.metainfo.xml`,
    `/usr/share/icons/hicolor/scalable/apps/${ID}.svg`,
    ...ICON_SIZES.map((size) => `/usr/share/icons/hicolor/${size}x${size}/apps/${ID}.png`),
  ]) {
    assert.ok(existsSync(file), file);
  }
  assert.equal(run('desktop-file-validate', `/usr/share/applications/${ID}.desktop`), '');
  assert.equal(run('man', '-w', 'tessmoor').trim(), '/usr/share/man/man6/tessmoor.6.gz');
  assert.equal(run('man', '-w', 'tessmoor-serve').trim(), '/usr/share/man/man1/tessmoor-serve.1.gz');
  assert.equal(run('man', '-w', 'tessmoor-cli').trim(), '/usr/share/man/man1/tessmoor-cli.1.gz');
  for (const program of ['tessmoor', 'tessmoor-serve', 'tessmoor-cli']) {
    assert.equal(run(program, '--version'), `${program} ${version}\n`);
  }
});

test('the installed game starts from its desktop entry\'s Exec and shows the main menu', async () => {
  const entry = readFileSync(`/usr/share/applications/${ID}.desktop`, 'utf8');
  // The command without the entry's field codes (%U, %f ...).
  const command = entry.match(/^Exec=(.*)$/m)[1].split(' ').filter((word) => !word.startsWith('%'));
  assert.deepEqual(command, ['tessmoor'], 'the entry starts the program on the PATH, without arguments');
  assert.equal(run('which', command[0]).trim(), '/usr/bin/tessmoor');

  session = await DesktopSession.start();
  const game = session.launch({ program: command[0] });
  try {
    const window = await game.window(session);
    assert.equal(await session.x('xdotool', 'getwindowname', window), 'tessmoor');
    // The desktop matches the window to its entry by the window's class.
    const wmClass = await session.x('xprop', '-id', window, 'WM_CLASS');
    assert.match(wmClass, new RegExp(`"${entry.match(/^StartupWMClass=(.*)$/m)[1]}"`));

    mkdirSync(screenshotDir, { recursive: true });
    const file = path.join(screenshotDir, 'package-main-menu.png');
    // The menu's table has replaced the splash's background in a corner.
    await eventually('the main menu on screen', async () => {
      const colour = await session.x(screenshotTool, window, file, '40', '80');
      return colour === SPLASH_BACKGROUND ? undefined : colour;
    }, { tries: 900 });

    await session.closeWithKeys(window);
    assert.deepEqual(await game.end(), { code: 0, signal: null });
  } finally {
    await game.stop();
  }
  dataFolder = path.join(session.folders.data, ID);
  assert.ok(existsSync(dataFolder), 'the player\'s data folder');
});

test('purging the packages leaves nothing behind but the player\'s data folder', () => {
  apt('purge', 'tessmoor', 'tessmoor-serve');
  for (const { name } of PACKAGES) assert.ok(!isInstalled(name), name);
  const filesAfterPurge = systemFiles();
  assert.deepEqual(leftovers(filesBeforeInstall, filesAfterPurge), []);
  assert.deepEqual([...filesBeforeInstall].filter((file) => !filesAfterPurge.has(file)), [], 'files of others removed');
  assert.ok(existsSync(dataFolder), 'the player\'s data folder stays');
});
