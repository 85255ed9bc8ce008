// The programs as a user gets them: installed into a prefix of their own,
// started from there, with the menu entry, AppStream data, manual pages and
// shell completion in their places; a project made by the installed
// command line plays in headless Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const build = process.env.QVN_BUILD_DIR;
const root = mkdtempSync(join(tmpdir(), 'qvn-install-'));
const prefix = join(root, 'prefix');
const env = { ...process.env, HOME: join(root, 'home'), QT_QPA_PLATFORM: 'offscreen' };
const run = (program, ...args) => execFileSync(join(prefix, 'bin', program), args, { env }).toString();

before(() => {
  execFileSync('cmake', ['--install', build, '--prefix', prefix], { stdio: 'ignore' });
});

after(() => rmSync(root, { recursive: true, force: true }));

test('every installed file lies in its standard place', () => {
  for (const file of ['bin/quorvan', 'bin/quorvan-cli', 'share/quorvan/scripts/basic_frame.min.js',
    'share/quorvan/scripts/jquery.min.js', 'share/quorvan/scripts/slideshow.comp.min.js',
    'share/quorvan/scripts/loading.gif', 'share/quorvan/templates/objects/Willkommen.zip',
    'share/quorvan/templates/objects/Willkommen.png', 'share/quorvan/templates/projects/Menütafel/content/_framelist.json',
    'share/applications/quorvan.desktop',
    'share/metainfo/de.quorvan.ContentManager.metainfo.xml', 'share/icons/hicolor/scalable/apps/quorvan.svg',
    'share/icons/hicolor/48x48/apps/quorvan.png', 'share/icons/hicolor/256x256/apps/quorvan.png',
    'share/man/man1/quorvan.1.gz', 'share/man/man1/quorvan-cli.1.gz', 'share/doc/quorvan/copyright',
    'share/doc/quorvan/changelog.gz',
    'share/bash-completion/completions/quorvan-cli']) {
    assert.ok(existsSync(join(prefix, file)), file);
  }
});

test('both programs tell their version and help without a window', () => {
  assert.match(run('quorvan', '--version'), /^quorvan 2\.0\.\d+\.\d+\n$/);
  assert.match(run('quorvan-cli', '--version'), /^quorvan-cli 2\.0\.\d+\.\d+\n$/);
  assert.match(run('quorvan', '--help'), /^quorvan - Quorvan Content Manager\n/);
  const manual = execFileSync('man', ['-l', join(prefix, 'share/man/man1/quorvan-cli.1.gz')],
    { env: { ...env, LANG: 'C.UTF-8', MANWIDTH: '100' } }).toString();
  assert.match(manual, /Projekt anlegen, löschen, sichern/);
  const program = execFileSync('man', ['-l', join(prefix, 'share/man/man1/quorvan.1.gz')],
    { env: { ...env, LANG: 'C.UTF-8', MANWIDTH: '100' } }).toString();
  assert.match(program, /quorvan - Autorenprogramm für Digital Signage/, 'the name as written, not encoded twice');
  assert.match(manual, /--version\s+Version des Programms/);
  // Each command line of the overview stands on its own, and every command
  // has its section with its options; the environment is named.
  assert.match(manual, /text set PROJEKT RAHMEN \[Optionen\]\n\s+Textfeld ändern/);
  for (const command of ['projects', 'project', 'screen', 'frames', 'frame', 'text', 'field', 'object', 'templates',
    'check', 'publish']) {
    assert.match(manual, new RegExp(`\\n   ${command}\\n\\s+quorvan-cli ${command}`), command);
  }
  assert.match(manual, /--s3-path-style/);
  for (const variable of ['QVN_FTP_PASSWORD', 'AWS_ACCESS_KEY_ID', 'AWS_SECRET_ACCESS_KEY']) {
    assert.match(manual.slice(manual.indexOf('UMGEBUNG')), new RegExp(variable), variable);
  }
});

test('the menu entry and the AppStream data are valid', () => {
  execFileSync('desktop-file-validate', [join(prefix, 'share/applications/quorvan.desktop')]);
  execFileSync('appstreamcli', ['validate', '--no-net',
    join(prefix, 'share/metainfo/de.quorvan.ContentManager.metainfo.xml')]);
});

test('a project made by the installed command line plays', async () => {
  const projects = join(root, 'projects');
  mkdirSync(projects);
  const cli = (...args) => run('quorvan-cli', '--projects-dir', projects, ...args);
  cli('project', 'new', 'Laden');
  assert.equal(cli('text', 'new', 'Laden', '--text', 'Installiert', '--at', '0,0', '--size', '960x540').trim(), 'Frame001');
  // The installed program finds its templates.
  cli('project', 'new', 'Vorlage', '--template', 'Menütafel');
  assert.equal(cli('object', 'import', 'Vorlage', '--template', 'Willkommen').trim(), 'Frame004');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--allow-file-access-from-files'] });
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
    await page.goto(`file://${join(projects, 'Laden/basic_frame.html')}`);
    await page.waitForSelector('[data-frame="Frame001"] iframe');
    assert.equal(await page.frameLocator('[data-frame="Frame001"] iframe').locator('body').innerText(), 'Installiert');
  } finally {
    await browser.close();
  }
});

test('the shell completes commands, projects and frames', () => {
  const projects = join(root, 'projects');
  const complete = (...words) => spawnSync('bash', ['-c',
    `source "${join(prefix, 'share/bash-completion/completions/quorvan-cli')}"; COMP_WORDS=("$@"); `
    + 'COMP_CWORD=$(($# - 1)); _quorvan_cli; printf "%s\\n" "${COMPREPLY[@]}"', 'bash', ...words],
  { env: { ...env, PATH: `${join(prefix, 'bin')}:${process.env.PATH}` } }).stdout.toString().trim().split('\n');
  assert.deepEqual(complete('quorvan-cli', 'fr'), ['frames', 'frame']);
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'check', 'La'), ['Laden']);
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'frame', 'delete', 'Laden', ''), ['Frame001']);
  assert.deepEqual(complete('quorvan-cli', 'field', 'new', 'Laden', 'ti'), ['ticker']);
  // A name with a space is one word; publish and its options are offered.
  run('quorvan-cli', '--projects-dir', projects, 'project', 'new', 'Filiale Mitte');
  run('quorvan-cli', '--projects-dir', projects, 'text', 'new', 'Filiale Mitte', '--text', 'Mitte');
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'check', 'Fi'), ['Filiale\\ Mitte']);
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'frame', 'delete', 'Filiale\\ Mitte', ''),
    ['Frame001']);
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'frame', 'schedule', 'Laden', 'Frame001', '--d'),
    ['--days', '--dates']);
  assert.deepEqual(complete('quorvan-cli', 'frame', 'schedule', 'Laden', 'Frame001', '--days', 'Sa'), ['Sa,So', 'Sa']);
  assert.deepEqual(complete('quorvan-cli', 'object', 'import', 'Laden', '--template', 'Will'), ['Willkommen']);
  assert.deepEqual(complete('quorvan-cli', 'pub'), ['publish']);
  assert.deepEqual(complete('quorvan-cli', '--projects-dir', projects, 'publish', 'Laden', '--sm'), ['--smart']);
});
