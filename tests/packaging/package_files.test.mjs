// The files the packages install for the desktop and for `man`, each
// checked by the tool that reads it: the metainfo by appstreamcli, the
// desktop entry by desktop-file-validate, the manual pages by groff with
// every warning on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const source = path.resolve(here, '../..');
const metainfo = process.env.TESSMOOR_METAINFO;
// The generated pages, before compression.
const manFolder = process.env.TESSMOOR_MAN_PAGES;
const manPages = manFolder
  ? readdirSync(manFolder).filter((name) => /\.\d$/.test(name)).map((name) => path.join(manFolder, name))
  : [];

// Runs a checker; its status and everything it printed.
function check(program, ...args) {
  const { status, stdout, stderr } = spawnSync(program, args, { encoding: 'utf8' });
  return { status, output: `${stdout}${stderr}` };
}

// groff's formatting of a manual page, with every warning on; the
// warnings go to standard error.
const renderWarnings = (page) =>
  spawnSync('groff', ['-man', '-Tutf8', '-ww', '-z', page], { encoding: 'utf8' }).stderr;

test('the metainfo is valid AppStream', () => {
  assert.ok(metainfo, 'TESSMOOR_METAINFO must name the generated metainfo');
  const { status, output } = check('appstreamcli', 'validate', '--no-net', '--pedantic', metainfo);
  assert.equal(status, 0, output);
  assert.doesNotMatch(output, /^[EWIP]: /m);
});

test('the desktop entry is valid', () => {
  const { status, output } = check('desktop-file-validate', path.join(source, 'packaging/com.pelmora.tessmoor.desktop'));
  assert.equal(status, 0, output);
  assert.equal(output, '');
});

test('every program has a manual page', () => {
  assert.deepEqual(manPages.map((page) => path.basename(page)).sort(),
    ['tessmoor-cli.1', 'tessmoor-serve.1', 'tessmoor.6']);
});

for (const page of manPages) {
  test(`${path.basename(page)} renders without warnings`, () => {
    assert.equal(renderWarnings(page), '');
    const { status, output } = check('man', '-l', page);
    assert.equal(status, 0, output);
    for (const section of ['NAME', 'SYNOPSIS', 'DESCRIPTION', 'OPTIONS', 'EXIT STATUS', 'SEE ALSO']) {
      assert.match(output, new RegExp(`^${section}$`, 'm'), `${page} lacks ${section}`);
    }
  });
}

test('a page with a fault is caught', () => {
  const page = path.join(mkdtempSync(path.join(tmpdir(), 'tessmoor-man-')), 'faulty.1');
  writeFileSync(page, '.TH FAULTY 1\n.SH NAME\nfaulty \\- a page\n.NOSUCHMACRO\n.BR\n');
  assert.notEqual(renderWarnings(page), '');
});
