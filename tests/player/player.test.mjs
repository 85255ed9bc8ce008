// Browser tests of the player: a project written by the program's own code
// is opened in headless Chromium, over loopback HTTP and from disk.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync, readFileSync, existsSync, cpSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { createServer as createTcpServer, createConnection } from 'node:net';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

const fixture = process.env.QVN_PLAYER_FIXTURE;
const programDir = process.env.QVN_PROGRAM_DIR;
const root = mkdtempSync(join(tmpdir(), 'qvn-player-'));
let server;
const requests = [];
let baseUrl;
let browser;
let php;
let phpUrl;

const feed = '<?xml version="1.0"?><rss version="2.0"><channel><title>Kanal</title>'
  + '<item><title>Eins</title><description>Erste Meldung</description></item>'
  + '<item><title>Zwei</title><description>Zweite Meldung</description></item></channel></rss>';

async function freePort() {
  const probe = createTcpServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// PHP's own server for the projects, so the field scripts run as on a web server.
async function startPhp() {
  const port = await freePort();
  php = spawn('php', ['-S', `127.0.0.1:${port}`, '-t', root], { stdio: 'ignore' });
  phpUrl = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i += 1) {
    try { await fetch(`${phpUrl}/feeds/news.rss`); return; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }
  throw new Error('PHP server did not start');
}

const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.png': 'image/png', '.pdf': 'application/pdf', '.webm': 'video/webm',
  '.mp3': 'audio/mpeg' };

// A one-page PDF document, its cross-reference table counted out.
function onePagePdf() {
  const objects = ['<</Type/Catalog/Pages 2 0 R>>', '<</Type/Pages/Kids[3 0 R]/Count 1>>',
    '<</Type/Page/Parent 2 0 R/MediaBox[0 0 400 300]/Contents 4 0 R>>',
    '<</Length 35>>stream\n0 0 1 rg 50 50 300 200 re f\nendstream'];
  let pdf = '%PDF-1.4\n';
  const offsets = objects.map((body, i) => {
    const at = pdf.length;
    pdf += `${i + 1} 0 obj${body}endobj\n`;
    return at;
  });
  const xref = pdf.length;
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) pdf += `${String(at).padStart(10, '0')} 00000 n \n`;
  return `${pdf}trailer<</Size ${objects.length + 1}/Root 1 0 R>>\nstartxref\n${xref}\n%%EOF\n`;
}

// Short real media made with ffmpeg for the media project.
function makeMedia(folder) {
  mkdirSync(folder);
  const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { cwd: folder });
  ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=320x180:rate=25', '-f', 'lavfi', '-i', 'sine=frequency=440', '-t', '4',
    '-c:v', 'libvpx', '-b:v', '300k', '-c:a', 'libvorbis', '-shortest', 'clip.webm');
  ffmpeg('-f', 'lavfi', '-i', 'sine=frequency=660:duration=1', '-c:a', 'libmp3lame', 'tone.mp3');
  for (const name of ['eins', 'zwei'])
    ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=160x90:rate=10', '-t', '1', '-c:v', 'libvpx', `${name}.webm`);
  ffmpeg('-f', 'lavfi', '-i', 'color=c=green:s=320x180', '-frames:v', '1', 'Grüße łódź.png');
  writeFileSync(join(folder, 'doc.pdf'), onePagePdf(), 'latin1');
}

before(async () => {
  execFileSync(fixture, [root, 'Demo', programDir]);
  execFileSync(fixture, [root, 'Namen', programDir, 'names']);
  execFileSync(fixture, [root, 'Dia', programDir, 'slideshow']);
  execFileSync(fixture, [root, 'Kombi', programDir, 'compo']);
  server = createServer((req, res) => {
    requests.push(`${req.method} ${new URL(req.url, 'http://x').pathname}`);
    const path = normalize(join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!path.startsWith(root) || !existsSync(path)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    res.end(req.method === 'HEAD' ? undefined : readFileSync(path));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  mkdirSync(join(root, 'feeds'));
  writeFileSync(join(root, 'feeds/news.rss'), feed);
  execFileSync(fixture, [root, 'Felder', programDir, 'fields', `${baseUrl}/feeds/news.rss`]);
  writeFileSync(join(root, 'feeds/page.html'), '<html><body style="margin:0"><div style="position:absolute;left:100px;'
    + 'top:50px;width:400px;height:300px;background:#0a0">Ausschnitt</div></body></html>');
  makeMedia(join(root, 'source'));
  execFileSync(fixture, [root, 'Medien', programDir, 'media', join(root, 'source'), `${baseUrl}/feeds/page.html`]);
  await startPhp();
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--allow-file-access-from-files',
      '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  php?.kill();
  await browser?.close();
  await new Promise((resolve) => server ? server.close(resolve) : resolve());
  rmSync(root, { recursive: true, force: true });
});

// The colours at the given points of a screenshot.
async function coloursAt(page, shot, points) {
  return page.evaluate(async ([data, points]) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.width;
    canvas.height = img.height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return points.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, [shot.toString('base64'), points]);
}

async function openPlayer(url) {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForSelector('[data-frame="Frame001"] iframe');
  return { page, problems };
}

const frameText = (page, name) => page.frameLocator(`[data-frame="${name}"] iframe`).locator('body').innerText();

test('frames are placed by their fractions of the screen, in z-order, with their colours', async () => {
  requests.length = 0;
  const { page, problems } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
  // The project was made through the list managers; what shows must match its frame list.
  const list = JSON.parse(readFileSync(join(root, 'Demo/content/_framelist.json'), 'latin1'));
  assert.deepEqual(list.fields.map((f) => f.name),
    ['BasicFrame', 'Frame003', 'Frame001', 'Frame002', 'Frame004', 'Frame005', 'Frame006']);
  const scale = 960 / list.width;
  for (const f of list.fields) {
    const box = await page.locator(`[data-frame="${f.name}"]`).boundingBox();
    const want = [f.left * list.width * scale, f.top * list.height * scale, f.width * list.width * scale,
      f.height * list.height * scale];
    for (const [got, w] of [[box.x, want[0]], [box.y, want[1]], [box.width, want[2]], [box.height, want[3]]])
      assert.ok(Math.abs(got - w) <= 1, `${f.name}: ${JSON.stringify(box)} vs ${want}`);
  }
  assert.deepEqual(await page.locator('[data-frame="Frame002"]').boundingBox(), { x: 480, y: 54, width: 384, height: 216 });
  const style = (name, prop) => page.$eval(`[data-frame="${name}"]`, (el, p) => getComputedStyle(el)[p], prop);
  assert.equal(await style('Frame001', 'backgroundColor'), 'rgb(255, 0, 0)');
  assert.equal(await style('Frame002', 'backgroundColor'), 'rgba(0, 0, 0, 0)');
  assert.deepEqual(await Promise.all(list.fields.map((f) => style(f.name, 'zIndex'))), ['0', '1', '2', '3', '4', '5', '6']);
  assert.equal(await frameText(page, 'Frame001'), 'Hallo Welt');
  // A field page is asked for once: HEAD first, then its frame loads it.
  assert.deepEqual(requests.filter((r) => r.endsWith('/Demo/media/text1/text1.htm')),
    ['HEAD /Demo/media/text1/text1.htm', 'GET /Demo/media/text1/text1.htm']);
  // The background frame plays the frame page, which stays empty inside the player.
  const background = page.frameLocator('[data-frame="BasicFrame"] iframe');
  assert.equal(await background.locator('#container > *').count(), 0);
  assert.equal(await background.locator('html').evaluate((el) => getComputedStyle(el).backgroundColor),
    'rgba(0, 0, 0, 0)');
  assert.match(await page.locator('#qvn-info').innerText(), /MyQvnProject/);
  assert.deepEqual(problems, []);
  await page.close();
});

async function waitForPort(port) {
  for (let i = 0; i < 100; i += 1) {
    const up = await new Promise((resolve) => {
      const socket = createConnection(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`nothing listens on port ${port}`);
}

const layoutOf = (page) => page.$$eval('[data-frame]', (frames) => frames.map((f) => {
  const box = f.getBoundingClientRect();
  const style = getComputedStyle(f);
  return [f.dataset.frame, box.x, box.y, box.width, box.height, style.zIndex, style.backgroundColor].join(' ');
}));

// The project uploaded by the program to a loopback FTP server and served
// from that server's folder shows what the local project shows.
test('a project published by FTP plays from the web server as it does locally', async () => {
  const ftpRoot = join(root, 'ftp');
  mkdirSync(ftpRoot);
  const port = await freePort();
  const script = new URL('../data/ftp/ftp_server.py', import.meta.url).pathname;
  const ftpd = spawn('/usr/bin/python3', [script, ftpRoot, String(port)], { stdio: 'ignore' });
  try {
    await waitForPort(port);
    execFileSync(fixture, [root, 'Demo', programDir, 'publish', String(port)]);
    const local = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
    const remote = await openPlayer(`${baseUrl}/ftp/web/Demo/basic_frame.html`);
    assert.deepEqual(await layoutOf(remote.page), await layoutOf(local.page));
    assert.equal(await frameText(remote.page, 'Frame001'), 'Hallo Welt');
    assert.deepEqual(remote.problems, []);
    await local.page.close();
    await remote.page.close();
  } finally {
    ftpd.kill();
  }
});

// Published by quorvan-cli to a bucket of a loopback S3 server and read
// from the bucket's HTTP address, the project shows what it shows locally.
test('a project published to S3 plays from the bucket as it does locally', async () => {
  const store = join(root, 's3');
  mkdirSync(store);
  const port = await freePort();
  const s3rver = new URL('../../node_modules/s3rver/bin/s3rver.js', import.meta.url).pathname;
  const s3 = spawn('node', ['--openssl-legacy-provider', s3rver, '-d', store, '-a', '127.0.0.1', '-p', String(port), '--silent',
    '--configure-bucket', 'screens'], { stdio: 'ignore' });
  try {
    await waitForPort(port);
    const env = { ...process.env, HOME: join(root, 'cli-home'), AWS_ACCESS_KEY_ID: 'S3RVER', AWS_SECRET_ACCESS_KEY: 'S3RVER' };
    const address = execFileSync(process.env.QVN_CLI, ['--projects-dir', root, 'publish', 'Demo', '--all',
      '--s3-endpoint', `http://127.0.0.1:${port}`, '--s3-bucket', 'screens', '--s3-path-style'], { env }).toString().trim();
    assert.equal(address, `http://127.0.0.1:${port}/screens/Demo/basic_frame.html`);
    const local = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
    const remote = await openPlayer(address);
    assert.deepEqual(await layoutOf(remote.page), await layoutOf(local.page));
    assert.equal(await frameText(remote.page, 'Frame001'), 'Hallo Welt');
    assert.deepEqual(remote.problems, []);
    await local.page.close();
    await remote.page.close();
  } finally {
    s3.kill();
  }
});

test('media play in order with their durations, a missing one is skipped', async () => {
  const { page } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
  await page.waitForFunction(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame002' && e.medium).length >= 4,
    null, { timeout: 8000 });
  const log = await page.evaluate(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame002'));
  assert.equal(log[0].skipped, 'missing');
  const shown = log.filter((e) => e.medium);
  assert.deepEqual(shown.slice(0, 2).map((e) => e.medium), ['red', 'blue']);
  const step = shown[1].at - shown[0].at;
  assert.ok(step >= 900 && step < 1800, `step ${step} ms`);
  // After the last medium the list starts again; the missing one is skipped again.
  assert.ok(log.filter((e) => e.skipped).length >= 2);
  assert.equal(await page.locator('[data-frame="Frame002"] img').count(), 1);
  await page.close();
});

// File names with umlauts, "#" and letters outside Windows-1252 are found
// over HTTP and from disk.
for (const where of ['http', 'disk']) {
  test(`media with any letters in their names are found (${where})`, async () => {
    const file = 'Namen/basic_frame.html';
    const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
    await page.goto(where === 'http' ? `${baseUrl}/${file}` : `file://${join(root, file)}`);
    await page.waitForFunction(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame001').length >= 2,
      null, { timeout: 10000 });
    const log = await page.evaluate(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame001'));
    assert.deepEqual(log.slice(0, 2).map((e) => e.medium), ['Grüße #1', 'łódź']);
    await page.close();
  });
}

// A project made and changed only through quorvan-cli plays as laid out.
test('a project made on the command line plays as laid out', async () => {
  const env = { ...process.env, HOME: join(root, 'cli-home') };
  mkdirSync(join(root, 'cli'), { recursive: true });
  const cli = (...args) => execFileSync(process.env.QVN_CLI, ['--projects-dir', join(root, 'cli'), ...args], { env }).toString();
  cli('project', 'new', 'Laden');
  cli('screen', 'Laden', '--size', '1920x1080');
  assert.equal(cli('text', 'new', 'Laden', '--text', 'Heute frisch', '--at', '192,108', '--size', '960x216',
    '--color', '#FFFF00', '--bgcolor', '#000080').trim(), 'Frame001');
  cli('text', 'new', 'Laden', '--text', 'Preis', '--at', '0,0', '--size', '480x270');
  cli('frame', 'place', 'Laden', 'Frame002', '--at', '1440,810');
  cli('text', 'set', 'Laden', 'Frame001', '--text', 'Morgen frisch');
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  await page.goto(`file://${join(root, 'cli/Laden/basic_frame.html')}`);
  await page.waitForSelector('[data-frame="Frame002"] iframe');
  assert.deepEqual(await page.locator('[data-frame="Frame001"]').boundingBox(), { x: 96, y: 54, width: 480, height: 108 });
  assert.deepEqual(await page.locator('[data-frame="Frame002"]').boundingBox(), { x: 720, y: 405, width: 240, height: 135 });
  assert.equal(await frameText(page, 'Frame001'), 'Morgen frisch');
  await page.close();
});

// A café's day, set up on the command line and published to a folder:
// the player shows each frame in its windows only, at the time it is told
// to assume, in Chromium and Firefox alike.
test('scheduled frames show at their times only, in Chromium and Firefox', async () => {
  const env = { ...process.env, HOME: join(root, 'cafe-home') };
  mkdirSync(join(root, 'cafe'), { recursive: true });
  const cli = (...args) => execFileSync(process.env.QVN_CLI, ['--projects-dir', join(root, 'cafe'), ...args], { env }).toString();
  cli('project', 'new', 'Cafe');
  cli('text', 'new', 'Cafe', '--text', 'Frühstück', '--at', '0,0', '--size', '960x1080');
  cli('text', 'new', 'Cafe', '--text', 'Mittag', '--at', '960,0', '--size', '960x1080');
  cli('text', 'new', 'Cafe', '--text', 'Advent', '--at', '0,0', '--size', '480x270');
  cli('frame', 'schedule', 'Cafe', 'Frame001', '--days', 'Mo-Fr', '--from', '07:00', '--to', '11:00');
  cli('frame', 'schedule', 'Cafe', 'Frame002', '--days', 'Mo-Fr', '--from', '11:30', '--to', '14:00');
  cli('frame', 'schedule', 'Cafe', 'Frame003', '--dates', '2026-12-01..2026-12-24');
  mkdirSync(join(root, 'stick'));
  cli('publish', 'Cafe', '--usb', join(root, 'stick'));
  const served = `${baseUrl}/stick/Cafe/basic_frame.html`;
  assert.ok(existsSync(join(root, 'stick/Cafe/basic_frame.html')));

  const shown = () => [...document.querySelectorAll('[data-frame]')]
    .filter((f) => f.dataset.frame !== 'BasicFrame' && getComputedStyle(f).display !== 'none' && f.querySelector('iframe'))
    .map((f) => f.dataset.frame).sort().join(',');
  const until = async (page, want) => {
    let got;
    for (let i = 0; i < 200; i += 1) {
      got = await page.evaluate(shown);
      if (got === want) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.equal(got, want);
  };
  const expectations = [
    ['2026-12-14T08:00', 'Frame001,Frame003'],   // Monday breakfast in Advent
    ['2026-12-14T12:00', 'Frame002,Frame003'],
    ['2026-12-19T08:00', 'Frame003'],            // Saturday
    ['2026-12-28T12:00', 'Frame002'],            // after Christmas
  ];
  const firefox = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  try {
    for (const [name, open] of [['Chromium', () => browser.newPage({ viewport: { width: 960, height: 540 } })],
      ['Firefox', () => firefox.newPage()]]) {
      for (const [now, want] of expectations) {
        requests.length = 0;
        const page = await open();
        await page.goto(`${served}?now=${now}`);
        await until(page, want);
        // A frame that does not show loads nothing.
        const hidden = ['Frame001', 'Frame002', 'Frame003'].filter((f) => !want.includes(f));
        for (const frame of hidden) {
          const playlist = `_playlist00${frame.slice(-1)}.json`;
          assert.ok(!requests.some((r) => r.endsWith(playlist)), `${name} ${now}: ${frame} was loaded`);
        }
        await page.close();
      }
      // Lunch begins while the page runs: it appears without a reload, with its text.
      const page = await open();
      await page.goto(`${served}?now=2026-12-14T11:29:50`);
      await until(page, 'Frame003');
      await until(page, 'Frame002,Frame003');
      const lunch = await page.$('[data-frame="Frame002"] iframe');
      const text = await (await lunch.contentFrame()).evaluate(() => document.body.innerText);
      assert.equal(text, 'Mittag', name);
      await page.close();
    }
  } finally {
    await firefox.close();
  }
});

// Every ready-made object, placed into a new project from the command line,
// and every project template passes the check and plays with its content.
test('every object and project template plays in a new project and passes the check', async () => {
  const env = { ...process.env, HOME: join(root, 'templates-home') };
  const cli = (...args) => execFileSync(process.env.QVN_CLI, ['--projects-dir', join(root, 'templates'), ...args], { env })
    .toString();
  mkdirSync(join(root, 'templates'), { recursive: true });
  const all = JSON.parse(cli('--json', 'templates'));
  assert.ok(all.every((t) => t.builtin === true), JSON.stringify(all));
  const templates = all.filter((t) => t.kind === 'object');
  assert.ok(templates.length >= 8, JSON.stringify(templates));
  cli('project', 'new', 'Vorlagen');
  const frames = templates.map((t) => cli('object', 'import', 'Vorlagen', '--template', t.name).trim());
  cli('check', 'Vorlagen');
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  await page.goto(`file://${join(root, 'templates/Vorlagen/basic_frame.html')}`);
  for (const frame of frames)
    await page.waitForSelector(`[data-frame="${frame}"] iframe, [data-frame="${frame}"] img`, { timeout: 15000 });
  const byName = Object.fromEntries(templates.map((t, i) => [t.name, frames[i]]));
  assert.equal(await frameText(page, byName.Willkommen), 'Herzlich willkommen!');
  assert.match(await frameText(page, byName['Öffnungszeiten']), /Mo - Fr\s+9:00 - 18:00/);
  // The offer panel shows its heading, its price and its picture.
  const offer = page.frameLocator(`[data-frame="${byName['Angebot der Woche']}"] iframe`);
  await offer.locator('[data-frame="CF003"] img').waitFor({ timeout: 15000 });
  assert.equal(await offer.frameLocator('[data-frame="CF001"] iframe').locator('body').innerText(), 'Angebot der Woche');
  assert.match(await offer.frameLocator('[data-frame="CF002"] iframe').locator('body').innerText(), /nur 9,99 €/);
  await page.close();

  // Every project template starts a project that passes the check and plays
  // every one of its frames, under the new project's own name.
  const projects = all.filter((t) => t.kind === 'project');
  assert.ok(projects.length >= 3, JSON.stringify(projects));
  for (const [i, t] of projects.entries()) {
    const name = `Projekt${i + 1}`;
    cli('project', 'new', name, '--template', t.name);
    cli('check', name);
    const laidOut = JSON.parse(cli('--json', 'frames', name));
    assert.ok(laidOut.length >= 3, t.name);
    const shown = await browser.newPage({ viewport: { width: 960, height: 540 } });
    await shown.goto(`file://${join(root, 'templates', name, 'basic_frame.html')}`);
    for (const f of laidOut)
      await shown.waitForSelector(`[data-frame="${f.name}"] iframe, [data-frame="${f.name}"] img`, { timeout: 15000 });
    assert.equal(await shown.evaluate(() => QuorvanPlayer.project), name, t.name);
    await shown.close();
  }
});

test('a changed playlist is picked up at the event list interval', async () => {
  const { page } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
  const file = join(root, 'Demo/content/_playlist001.json');
  const original = readFileSync(file, 'latin1');
  writeFileSync(file, original.replaceAll('text1', 'text2'), 'latin1');
  try {
    await page.waitForFunction(() => {
      const f = document.querySelector('[data-frame="Frame001"] iframe');
      return f && f.src.includes('text2');
    }, null, { timeout: 6000 });
    assert.equal(await frameText(page, 'Frame001'), 'Zweite Seite');
    assert.equal(await page.locator('[data-frame="Frame003"]').count(), 1);
  } finally {
    writeFileSync(file, original, 'latin1');
    await page.close();
  }
});

test('the project plays from disk and passes local-preview on to its pages', async () => {
  const { page } = await openPlayer(`file://${join(root, 'Demo/basic_frame.html')}?local-preview=1`);
  assert.equal(await frameText(page, 'Frame001'), 'Hallo Welt');
  const src = await page.$eval('[data-frame="Frame001"] iframe', (f) => f.src);
  assert.match(src, /text1\/text1\.htm\?local-preview=1$/);
  await page.close();
  // The editor's preview scale: the screen at a quarter of its size, pages still in preview.
  const quarter = await openPlayer(`file://${join(root, 'Demo/basic_frame.html')}?local-preview=0.25`);
  const box = await quarter.page.locator('#container').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [240, 135, 480, 270]);
  assert.match(await quarter.page.$eval('[data-frame="Frame001"] iframe', (f) => f.src), /\?local-preview=1$/);
  await quarter.page.close();
});

test('broken lists leave the player running', async () => {
  const file = join(root, 'Demo/content/_playlist002.json');
  const original = readFileSync(file, 'latin1');
  writeFileSync(file, '{"media":[', 'latin1');
  try {
    const { page, problems } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
    assert.equal(await frameText(page, 'Frame001'), 'Hallo Welt');
    assert.equal(await page.locator('[data-frame="Frame002"] img').count(), 0);
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    writeFileSync(file, original, 'latin1');
  }
});

test('a text field shows its text in its font, size and colours', async () => {
  const { page } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
  assert.deepEqual(await page.locator('[data-frame="Frame004"]').boundingBox(), { x: 240, y: 324, width: 480, height: 108 });
  const text = page.frameLocator('[data-frame="Frame004"] iframe');
  assert.equal(await text.locator('#content').innerText(), 'Angebot der Woche');
  const css = await text.locator('#content').evaluate(async (el) => {
    await document.fonts.ready;
    const s = getComputedStyle(el);
    const box = getComputedStyle(document.getElementById('box'));
    return { size: s.fontSize, color: s.color, family: s.fontFamily, background: box.backgroundColor,
      loaded: document.fonts.check('80px "DejaVu Serif"') };
  });
  assert.deepEqual(css, { size: '80px', color: 'rgb(255, 255, 0)', family: '"DejaVu Serif"',
    background: 'rgb(0, 0, 128)', loaded: true });
  // The page is laid out at the screen's pixels and scaled with the window.
  const frameBox = await page.locator('[data-frame="Frame004"] iframe').boundingBox();
  assert.ok(Math.abs(frameBox.width - 480) <= 1 && Math.abs(frameBox.height - 108) <= 1, JSON.stringify(frameBox));
  await page.screenshot({ path: join(root, 'textfield.png') });
  await page.close();
});

test('an exported text field imported twice shows three times, from three folders', async () => {
  const { page } = await openPlayer(`${baseUrl}/Demo/basic_frame.html`);
  const sources = [];
  for (const name of ['Frame004', 'Frame005', 'Frame006']) {
    const frame = page.frameLocator(`[data-frame="${name}"] iframe`);
    assert.equal(await frame.locator('#content').innerText(), 'Angebot der Woche');
    sources.push(await page.$eval(`[data-frame="${name}"] iframe`, (f) => new URL(f.src).pathname));
  }
  assert.equal(new Set(sources.map((s) => s.split('/').slice(-2)[0])).size, 3, sources.join(' '));
  assert.deepEqual(await page.locator('[data-frame="Frame006"]').boundingBox(), { x: 480, y: 0, width: 480, height: 108 });
  await page.close();
});

test('a layout for a monitor on its side is turned to fit the window', async () => {
  cpSync(join(root, 'Demo'), join(root, 'Turned'), { recursive: true });
  const file = join(root, 'Turned/content/_framelist.json');
  const list = JSON.parse(readFileSync(file, 'latin1'));
  Object.assign(list, { width: 1080, height: 1920, rotation: 'rt90' });
  writeFileSync(file, JSON.stringify(list), 'latin1');
  const { page } = await openPlayer(`${baseUrl}/Turned/basic_frame.html`);
  const screen = await page.locator('#container').boundingBox();
  assert.deepEqual(screen, { x: 0, y: 0, width: 960, height: 540 });
  // Frame001 is 0.4 x 0.5 of the portrait layout: 216 x 480, shown turned as 480 x 216.
  const box = await page.locator('[data-frame="Frame001"]').boundingBox();
  assert.ok(Math.abs(box.width - 480) <= 1 && Math.abs(box.height - 216) <= 1, JSON.stringify(box));
  await page.close();
});

// Up on the monitor is where its top went when it was turned: the left edge
// of the window for "90°" (turned clockwise, foot on the left), the right
// edge for "270°". A band at the top of the layout shows where up is.
for (const [rotation, side] of [['rt90', 'left'], ['rt270', 'right']]) {
  test(`a layout turned ${rotation} stands upright on the turned monitor`, async () => {
    const name = `Up${rotation}`;
    cpSync(join(root, 'Demo'), join(root, name), { recursive: true });
    const file = join(root, `${name}/content/_framelist.json`);
    const list = JSON.parse(readFileSync(file, 'latin1'));
    Object.assign(list, { width: 1080, height: 1920, rotation });
    const band = list.fields.find((f) => f.name === 'Frame001');
    Object.assign(band, { left: 0, top: 0, width: 1, height: 0.1 });
    writeFileSync(file, JSON.stringify(list), 'latin1');
    const { page } = await openPlayer(`${baseUrl}/${name}/basic_frame.html`);
    const box = await page.locator('[data-frame="Frame001"]').boundingBox();
    // 0.1 of the portrait height is 96 window pixels across, the full height long.
    assert.ok(Math.abs(box.width - 96) <= 1 && Math.abs(box.height - 540) <= 1, JSON.stringify(box));
    assert.ok(side === 'left' ? box.x <= 1 : Math.abs(box.x + box.width - 960) <= 1, JSON.stringify(box));
    if (process.env.QVN_SCREENSHOTS)
      await page.screenshot({ path: join(process.env.QVN_SCREENSHOTS, `player-${rotation}.png`) });
    await page.close();
  });
}

// Nothing but the loopback servers is ever asked: YouTube's player script
// is refused, so the clip's page is checked, not played.
async function openFields() {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  const outside = [];
  await page.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('http://127.0.0.1:')) return route.continue();
    outside.push(url);
    return route.abort();
  });
  await page.goto(`${phpUrl}/Felder/basic_frame.html`);
  await page.waitForSelector('[data-frame="Frame004"] iframe');
  return { page, outside };
}

const frameOf = (page, name) => page.frames().find((f) => f.url().includes(name));

test('a ticker runs at its speed, a feed ticker shows its entries, QR code and clip show at their places', async () => {
  const { page, outside } = await openFields();
  const pages = () => page.frames().filter((f) => /ticker\d+\.htm/.test(f.url()));
  for (let i = 0; i < 100 && pages().length < 2; i += 1) await page.waitForTimeout(100);
  const [own, fed] = pages().sort((a, b) => a.url().localeCompare(b.url()));
  assert.ok(own && fed, 'both ticker pages load');

  // 10 ms per pixel: about 100 pixels a second, moved by the canvas' margin.
  await own.waitForFunction(() => TO.tickerX > 0);
  const start = await own.evaluate(() => [TO.tickerX, performance.now()]);
  await page.waitForTimeout(1000);
  const end = await own.evaluate(() => [TO.tickerX, performance.now(), document.getElementById('content').style.marginLeft]);
  const speed = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  assert.ok(speed > 60 && speed <= 105, `ticker speed ${speed} px/s`);
  assert.equal(end[2], `-${end[0]}px`);
  assert.equal(await own.evaluate(() => t_text.startsWith('Heute "frisch" im Angebot ')), true);
  // The band is drawn in the field's own font, loaded before the first pixel.
  assert.equal(await own.evaluate(() => document.fonts.check(t_font) && [...document.fonts].some((f) => f.status === 'loaded')), true);

  // The feed comes through the field's PHP script on the server.
  await fed.waitForFunction(() => rss_active === true, null, { timeout: 15000 });
  assert.equal(await fed.evaluate(() => t_text.includes('Eins: Erste Meldung  + + +  Zwei: Zweite Meldung')), true);

  const code = page.locator('[data-frame="Frame003"] img');
  await code.waitFor();
  assert.deepEqual(await code.evaluate((img) => [img.naturalWidth, img.naturalHeight]), [200, 200]);
  const box = await page.locator('[data-frame="Frame003"]').boundingBox();
  assert.deepEqual([box.width, box.height], [100, 100]);

  for (let i = 0; i < 100 && !frameOf(page, '/yt'); i += 1) await page.waitForTimeout(100);
  const clip = frameOf(page, '/yt');
  await clip.waitForFunction(() => document.querySelector('script[src]') !== null);
  assert.equal(await clip.evaluate(() => yt_id), 'dQw4w9WgXcQ');
  assert.equal(await clip.evaluate(() => document.querySelector('script[src]').src), 'https://www.youtube.com/iframe_api');
  assert.ok(outside.every((url) => url.startsWith('https://www.youtube.com/')), outside.join(' '));
  // A registered mail-update file plays from the server's address.
  const registered = page.locator('[data-frame="Frame005"] iframe');
  await registered.waitFor();
  assert.ok((await registered.getAttribute('src')).startsWith(`${baseUrl}/feeds/page.html`));
  assert.equal(await page.frameLocator('[data-frame="Frame005"] iframe').locator('body').innerText(), 'Ausschnitt');
  await page.close();
});

// The desktop program's preview server: the project over HTTP, the pages
// without "local-preview" so the feed ticker asks its script, which the
// server answers with the feed's running text. Nothing but the project is
// served, and only to GET and HEAD.
async function startPreviewServer(project) {
  const served = spawn(fixture, [root, project, programDir, 'serve'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve) => served.stdout.once('data', (d) => resolve(Number(String(d).trim()))));
  assert.ok(port > 0, 'the preview server listens');
  return { served, url: `http://127.0.0.1:${port}` };
}

test('the preview server shows the project with its feed ticker running the feed', async () => {
  const { served, url } = await startPreviewServer('Felder');
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
    await page.route('**/*', (route) => (route.request().url().startsWith('http://127.0.0.1:') ? route.continue() : route.abort()));
    await page.goto(`${url}/basic_frame.html?local-preview=0.25`);
    await page.waitForSelector('[data-frame="Frame004"] iframe');
    const box = await page.locator('#container').boundingBox();
    assert.deepEqual([box.width, box.height], [480, 270]);
    const pages = () => page.frames().filter((f) => /ticker\d+\.htm/.test(f.url()));
    for (let i = 0; i < 100 && pages().length < 2; i += 1) await page.waitForTimeout(100);
    assert.ok(pages().every((f) => !f.url().includes('local-preview')), pages().map((f) => f.url()).join(' '));
    const fed = pages().sort((a, b) => a.url().localeCompare(b.url()))[1];
    await fed.waitForFunction(() => rss_active === true, null, { timeout: 15000 });
    // The band repeats the text until it is full.
    assert.ok((await fed.evaluate(() => t_text)).startsWith('  ***  Kanal  ***  Eins: Erste Meldung  + + +  Zwei: Zweite Meldung'));
    await page.close();

    assert.equal((await fetch(`${url}/content/_framelist.json`)).status, 200);
    for (const path of ['/.quorvan.lock', '/../Demo/basic_frame.html', '/%2e%2e/Demo/basic_frame.html', '/nichts.html'])
      assert.equal((await fetch(`${url}${path}`)).status, 404, path);
    assert.equal((await fetch(`${url}/basic_frame.html`, { method: 'POST', body: 'x' })).status, 405);
    const asked = await fetch(`${url}/basic_frame.html`, { method: 'HEAD' });
    assert.equal(asked.status, 200);
    assert.equal(await asked.text(), '');
    // A page elsewhere whose name was made to point at 127.0.0.1 is refused.
    const foreign = await new Promise((resolve, reject) => {
      const port = new URL(url).port;
      request({ host: '127.0.0.1', port, path: '/content/_framelist.json', headers: { Host: `boese.example:${port}` } },
        (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject).end();
    });
    assert.equal(foreign, 403);
  } finally {
    served.kill();
  }
});

// Where each frame of the page lies, by name.
const frameBoxes = () => Object.fromEntries([...document.querySelectorAll('[data-frame]')].map((f) => {
  const r = f.getBoundingClientRect();
  return [f.dataset.frame, [r.x, r.y, r.width, r.height].map(Math.round)];
}));

// The browser the preview opens: Firefox, driven over WebDriver BiDi.
test('the preview in Firefox shows every frame where Chromium does and the feed in its ticker', async () => {
  const { served, url } = await startPreviewServer('Felder');
  const firefox = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  try {
    const address = `${url}/basic_frame.html?local-preview=0.5`;
    const page = await firefox.newPage();
    await page.setViewport({ width: 960, height: 540 });
    await page.setRequestInterception(true);
    page.on('request', (request) => (request.url().startsWith('http://127.0.0.1:') ? request.continue() : request.abort()));
    await page.goto(address);
    await page.waitForSelector('[data-frame="Frame005"] iframe');
    const reference = await browser.newPage({ viewport: { width: 960, height: 540 } });
    await reference.route('**/*', (route) => (route.request().url().startsWith('http://127.0.0.1:') ? route.continue() : route.abort()));
    await reference.goto(address);
    await reference.waitForSelector('[data-frame="Frame005"] iframe');
    const boxes = await page.evaluate(frameBoxes);
    assert.equal(Object.keys(boxes).length, 6, JSON.stringify(boxes));
    assert.deepEqual(boxes, await reference.evaluate(frameBoxes));
    await reference.close();

    const code = await page.waitForSelector('[data-frame="Frame003"] img');
    await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, {}, code);
    const tickers = () => page.frames().filter((f) => /ticker\d+\.htm/.test(f.url()));
    for (let i = 0; i < 100 && tickers().length < 2; i += 1) await new Promise((r) => setTimeout(r, 100));
    const [own, fed] = tickers().sort((a, b) => a.url().localeCompare(b.url()));
    await own.waitForFunction(() => TO.tickerX > 0, { timeout: 15000 });
    await fed.waitForFunction(() => rss_active === true, { timeout: 15000 });
    assert.ok((await fed.evaluate(() => t_text)).startsWith('  ***  Kanal  ***  Eins: Erste Meldung  + + +  Zwei: Zweite Meldung'));
  } finally {
    await firefox.close();
    served.kill();
  }
});

// A web server without PHP hands out the feed script as text: the ticker
// must run empty rather than scroll the script across a public screen.
test('a feed ticker on a server without PHP shows nothing, not the script', async () => {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  await page.route('**/*', (route) => (route.request().url().startsWith('http://127.0.0.1:') ? route.continue() : route.abort()));
  await page.goto(`${baseUrl}/Felder/basic_frame.html`);
  const tickers = () => page.frames().filter((f) => /ticker\d+\.htm/.test(f.url()));
  for (let i = 0; i < 100 && tickers().length < 2; i += 1) await page.waitForTimeout(100);
  const fed = tickers().sort((a, b) => a.url().localeCompare(b.url()))[1];
  await fed.waitForFunction(() => rss_active === true, null, { timeout: 15000 });
  assert.equal(await fed.evaluate(() => t_text.trim()), '');
  await page.close();
});

test('pictures, documents, videos, the background sound and web pages play at their places', async () => {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.route('**/*', (route) => (route.request().url().startsWith('http://127.0.0.1:') ? route.continue() : route.abort()));
  await page.goto(`${baseUrl}/Medien/basic_frame.html`);

  // A picture whose name has letters outside Windows-1252, found over HTTP.
  const picture = page.locator('[data-frame="Frame001"] img');
  await picture.waitFor();
  assert.equal(await picture.evaluate((img) => img.naturalWidth), 320);
  const box = await page.locator('[data-frame="Frame001"]').boundingBox();
  for (const [got, want] of [[box.x, 0], [box.y, 0], [box.width, 320], [box.height, 180]]) assert.ok(Math.abs(got - want) < 1, JSON.stringify(box));

  const pdf = page.locator('[data-frame="Frame002"] iframe');
  await pdf.waitFor();
  assert.deepEqual(await pdf.evaluate((f) => fetch(f.src).then((r) => [r.status, r.headers.get('content-type')])),
    [200, 'application/pdf']);
  assert.ok((await pdf.getAttribute('src')).endsWith('#toolbar=0&navpanes=0'));

  // The video plays at its volume; the sound loops behind everything.
  const video = page.locator('[data-frame="Frame003"] video');
  await video.waitFor();
  await video.evaluate((v) => new Promise((resolve) => (v.currentTime > 0 ? resolve() : v.addEventListener('timeupdate', resolve, { once: true }))));
  const before = await video.evaluate((v) => v.currentTime);
  await page.waitForTimeout(800);
  const after = await video.evaluate((v) => [v.currentTime, v.volume, v.muted]);
  assert.ok(after[0] > before, `video time ${before} -> ${after[0]}`);
  assert.deepEqual(after.slice(1), [0.4, false]);
  const sound = page.locator('[data-frame="Frame004"] audio');
  await sound.waitFor({ state: 'attached' });
  assert.deepEqual(await sound.evaluate((a) => [a.loop, a.volume, a.muted]), [true, 0.6, false]);
  // A second of tone: still playing well after its end, it loops.
  await sound.evaluate((a) => new Promise((resolve) => a.addEventListener('timeupdate', () => a.currentTime > 0.9 && resolve())));
  await page.waitForTimeout(500);
  assert.equal(await sound.evaluate((a) => !a.paused && !a.ended), true);

  // The web page is cut out at its offsets: the marked block fills the frame.
  let html;
  for (let i = 0; i < 100 && !html; i += 1) {
    html = page.frames().find((f) => /\/html\d+\.htm/.test(f.url()))?.childFrames()[0];
    if (!html) await page.waitForTimeout(100);
  }
  await html.waitForSelector('div');
  assert.equal(await html.evaluate(() => document.body.innerText), 'Ausschnitt');
  const place = await html.parentFrame().evaluate(() => {
    const s = getComputedStyle(document.getElementById('content'));
    return [s.left, s.top, s.width, s.height];
  });
  assert.deepEqual(place, ['-100px', '-50px', '500px', '350px']);

  // The collection plays its videos in order, each to its end, and starts again.
  await page.waitForFunction(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame006' && e.kind === 'video').length >= 3,
    null, { timeout: 15000 });
  const played = await page.evaluate(() => QuorvanPlayer.log.filter((e) => e.frame === 'Frame006').map((e) => e.medium));
  assert.deepEqual(played.slice(0, 3).map((m) => m.split('\\').pop()), ['eins.webm', 'zwei.webm', 'eins.webm']);
  assert.deepEqual(problems, []);
  await page.close();
});

// A slideshow page in the player at `project` and the slides it has come
// to rest on, once there are `count` of them.
async function openSlideshow(project, frame, count) {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  await page.goto(`${baseUrl}/${project}/basic_frame.html`);
  await page.waitForSelector(`[data-frame="${frame}"] iframe`);
  const inner = page.frames().find((f) => f.url().includes('/slide'));
  assert.ok(inner, 'the slideshow page is loaded in its frame');
  await inner.waitForFunction((n) => QuorvanPlayer.log.filter((e) => e.frame === 'slideshow').length >= n,
    count, { timeout: 15000 });
  const parks = await inner.evaluate(() => QuorvanPlayer.log.filter((e) => e.frame === 'slideshow'));
  return { page, inner, parks };
}

// Waits until the slideshow rests on `slide`, then the colours at `points`
// of the window's `clip`.
async function coloursAtRest(page, inner, slide, clip, points, file) {
  await inner.waitForFunction((name) => {
    const log = QuorvanPlayer.log.filter((e) => e.frame === 'slideshow');
    return log[log.length - 1].medium === name;
  }, slide, { timeout: 10000 });
  await page.waitForTimeout(400);
  const shot = await page.screenshot({ clip });
  writeFileSync(join(root, file), shot);
  return coloursAt(page, shot, points);
}

// The slideshow's page plays its slides with the slider in order, each for
// its own duration; the frame shows the colour of the slide at rest.
test('an image slideshow plays its pictures in order for their durations', async () => {
  const { page, inner, parks } = await openSlideshow('Dia', 'Frame001', 4);
  assert.deepEqual(parks.slice(0, 4).map((e) => e.medium), ['SL001', 'SL002', 'SL003', 'SL001']);
  const gaps = parks.slice(1, 4).map((e, i) => e.at - parks[i].at);
  for (const [gap, want] of [[gaps[0], 1000], [gaps[1], 2000], [gaps[2], 1000]])
    assert.ok(gap >= want - 100 && gap < want + 900, `gaps ${gaps}`);
  // At rest on the second slide the field shows green, centred at 320 + 320, 180 + 180 of 1920 x 1080.
  const clip = { x: 320 / 2, y: 180 / 2, width: 320, height: 180 };
  assert.deepEqual(await coloursAtRest(page, inner, 'SL002', clip, [[160, 90]], 'slideshow.png'), [[0, 255, 0]]);
  await page.close();
});

// An object slideshow plays its combination fields as slides, each in its
// own page, for their durations.
test('a slideshow of combination fields shows them in order for their durations', async () => {
  const { page, inner, parks } = await openSlideshow('Kombi', 'Frame002', 3);
  assert.deepEqual(parks.slice(0, 3).map((e) => e.medium), ['SL001', 'SL002', 'SL001']);
  const gaps = parks.slice(1, 3).map((e, i) => e.at - parks[i].at);
  for (const [gap, want] of [[gaps[0], 1000], [gaps[1], 2000]])
    assert.ok(gap >= want - 100 && gap < want + 900, `gaps ${gaps}`);
  const clip = { x: 0, y: 0, width: 240, height: 135 };
  assert.deepEqual(await coloursAtRest(page, inner, 'SL002', clip, [[120, 67]], 'objects.png'), [[0, 0, 255]]);
  await page.close();
});

// The combination field's page plays its objects as a screen of its own:
// the text field in its left half, the picture in its right half.
test('a combination field shows its objects side by side', async () => {
  const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
  await page.goto(`${baseUrl}/Kombi/basic_frame.html`);
  await page.waitForSelector('[data-frame="Frame001"] iframe');
  const inner = page.frames().find((f) => f.url().includes('/cmp'));
  assert.ok(inner, 'the combination field page is loaded in its frame');
  await inner.waitForFunction(() => QuorvanPlayer.log.filter((e) => e.kind).length >= 2, null, { timeout: 15000 });
  const shown = await inner.evaluate(() => QuorvanPlayer.log.map((e) => `${e.frame} ${e.kind}`).sort());
  assert.deepEqual(shown, ['CF001 page', 'CF002 image']);
  await page.waitForTimeout(500);
  // The field stands at 240, 135 with 480 x 270 in the half-size window.
  const shot = await page.screenshot({ clip: { x: 240, y: 135, width: 480, height: 270 } });
  writeFileSync(join(root, 'compo.png'), shot);
  // The picture keeps its aspect in its half; the field's grey shows above and below it.
  const points = [[3, 3], [236, 266], [360, 135], [244, 3], [476, 266]];
  const green = [0, 128, 0], red = [255, 0, 0], grey = [160, 160, 160];
  assert.deepEqual(await coloursAt(page, shot, points), [green, green, red, grey, grey]);
  await page.close();
});
