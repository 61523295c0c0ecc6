// One release at a time: the page, its script and its program carry one
// build's identity, a page whose parts disagree refuses to start, and the
// offline copy (the service worker) serves one whole release, replaced
// only by a complete next one.
//
// The releases are served by a plain static server of this file's own, as
// many hosts are: Last-Modified (of old dates, so the browser's HTTP cache
// keeps files by its own reckoning) and no other cache header; it can fail
// a file on demand (a broken connection, a body cut short, a short file
// sent as if whole, a 404). Release 1 is build-web's; release 2 is stamped
// from the same build with another help page (web/stamp_release.py), so
// its every part carries another identity.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from '../../web/chromium.mjs';
import { frames, root } from './page_lib.mjs';
import { readPng } from './png.mjs';

const webDir = path.resolve(root, process.env.VEXO_WEB_DIR ?? 'build-web');
const FOLDER = '/course/vexo/';  // where the plain server puts the page: a folder below the site's root

// What the service worker of a release folder says: its release and files.
function workerOf(dir) {
  const text = fs.readFileSync(path.join(dir, 'service_worker.js'), 'utf8');
  const release = text.match(/^const RELEASE = '([0-9a-f]{16})';$/m);
  const files = text.match(/^const FILES = (\{[^}]*\});$/m);
  assert.ok(release && files, 'the worker is stamped with its release and files');
  return { release: release[1], files: JSON.parse(files[1]) };
}

// Where each file of a release comes from before stamping.
function sourceOf(name, help) {
  if (name === 'help.html') return help;
  if (['vexoskel.html', 'vexoskel.webmanifest'].includes(name)) return path.join(root, 'web', name);
  if (['vexoskel.js', 'vexoskel.wasm'].includes(name)) return path.join(webDir, 'program', name);
  return path.join(webDir, 'icons', name);
}

// Stamps the build's files, with help as the help page, into out.
function stamp(out, help = path.join(root, 'web', 'help.html')) {
  const names = Object.keys(workerOf(webDir).files);
  execFileSync('python3', [path.join(root, 'web', 'stamp_release.py'), '--out', out,
                           '--worker', path.join(root, 'web', 'service_worker.js'),
                           ...names.map((n) => sourceOf(n, help))], { stdio: 'pipe' });
}

// The release a wasm module carries (its custom section), or null.
function wasmRelease(bytes) {
  const marks = WebAssembly.Module.customSections(new WebAssembly.Module(bytes), 'vexoskel.release');
  return marks.length === 1 ? Buffer.from(marks[0]).toString() : null;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// A folder with the files of release `from` (the worker and every file it
// lists), parts replaced by those of `parts` ({ name: dir }), all dated `date`.
function folder(from, date, parts = {}) {
  const dir = fs.mkdtempSync(path.join(scratch, 'release-'));
  for (const name of ['service_worker.js', ...Object.keys(workerOf(from).files)]) {
    fs.copyFileSync(path.join(parts[name] ?? from, name), path.join(dir, name));
    fs.utimesSync(path.join(dir, name), date, date);
  }
  return dir;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };

// The plain server: serves site.dir at FOLDER (its bare address is
// vexoskel.html) with Last-Modified only, answering If-Modified-Since;
// site.faults maps a file's name to how it fails: 'abort' (the connection
// breaks before an answer), 'cut' (half the body of the length announced,
// then the connection breaks), 'short' (half the body, sent as the whole
// file) or 404. site.asked lists every request as name?query.
function plainServer() {
  const site = { dir: null, faults: new Map(), asked: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (!url.pathname.startsWith(FOLDER)) return res.writeHead(404).end();
    const name = url.pathname.slice(FOLDER.length) || 'vexoskel.html';
    site.asked.push(name + url.search);
    const file = path.join(site.dir, name);
    const fault = site.faults.get(name);
    if (name.includes('/') || !fs.existsSync(file) || fault === 404) return res.writeHead(404).end();
    if (fault === 'abort') return req.socket.destroy();
    const modified = fs.statSync(file).mtime.toUTCString();
    const headers = { 'Content-Type': TYPES[path.extname(name)] ?? 'application/octet-stream', 'Last-Modified': modified };
    if (!fault && req.headers['if-modified-since'] === modified) return res.writeHead(304, headers).end();
    const body = fs.readFileSync(file);
    const half = body.subarray(0, body.length >> 1);
    if (fault === 'short') return res.writeHead(200, headers).end(half);
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    if (fault === 'cut') return res.write(half, () => res.destroy());
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    site.base = `http://127.0.0.1:${server.address().port}${FOLDER}`;
    site.close = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
    resolve(site);
  }));
}

let scratch, browser, site, one, two;
before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vexo-offline-'));
  const help = path.join(scratch, 'help.html');
  fs.writeFileSync(help, fs.readFileSync(path.join(root, 'web', 'help.html'), 'utf8') + '<!-- the second release -->\n');
  const stamped = path.join(scratch, 'stamped');
  stamp(stamped, help);
  one = { dir: folder(webDir, new Date('2024-01-01T00:00:00Z')), ...workerOf(webDir) };
  two = { dir: folder(stamped, new Date('2024-06-01T00:00:00Z')), ...workerOf(stamped) };
  site = await plainServer();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await site?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// What the page shows and runs: the release of each part it loaded, the
// bar's message, the note over the canvas, whether the new version is
// announced and whether the program has run.
const shown = (page) => page.evaluate(() => ({
  parts: { page: window.vexoRelease.page, script: window.vexoRelease.script, program: window.vexoRelease.program },
  status: document.getElementById('status').textContent,
  note: document.getElementById('loading').hidden ? null : document.getElementById('loading').textContent,
  update: !document.getElementById('update').hidden,
  ran: window.Module.calledRun === true,
  save: !document.getElementById('save').disabled,
}));

const whole = (release) => ({ page: release, script: release, program: release });

// Opens address in page and waits for the program's start (or its refusal).
async function open(page, address) {
  await page.goto(address);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 3);
}

// Asks the browser to look for a new release of the page's worker, waits
// until no new worker is installing or waiting (the browser's own look
// after a visit may be under way too) and returns the release of the
// worker in charge then.
function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    while (registration.installing || registration.waiting || registration.active?.state !== 'activated')
      await new Promise((r) => setTimeout(r, 50));
    const answer = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.release), { once: true });
    });
    registration.active.postMessage('release?');
    return answer;
  });
}

// The copies of releases the browser holds for the page's folder.
const copies = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('vexoskel ')));

test('the build stamps one release on the page, its script, its program and the worker', () => {
  const { release, files } = workerOf(webDir);
  const page = fs.readFileSync(path.join(webDir, 'vexoskel.html'), 'utf8');
  assert.match(page, new RegExp(`const release = '${release}';`));
  assert.doesNotMatch(page, /@VEXO_RELEASE@/);
  assert.match(fs.readFileSync(path.join(webDir, 'vexoskel.js'), 'utf8'), new RegExp(`Module\\["vexoRelease"\\]="${release}"`));
  assert.equal(wasmRelease(fs.readFileSync(path.join(webDir, 'vexoskel.wasm'))), release);

  // The worker names every file with the digest of what the folder holds.
  for (const [name, digest] of Object.entries(files))
    assert.equal(sha256(fs.readFileSync(path.join(webDir, name))), digest, name);
  // ... and every file the page and its manifest ask for is among them.
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'vexoskel.webmanifest'), 'utf8'));
  const linked = [...page.matchAll(/(?:href|src)="([^"#?]+)/g)].map((m) => m[1]);
  for (const name of ['vexoskel.html', 'vexoskel.js', 'vexoskel.wasm', ...linked, ...manifest.icons.map((i) => i.src)])
    assert.ok(Object.hasOwn(files, name), `${name} is in the release`);

  // The manifest: an identity, PNG icons of 192 and 512 pixels and a maskable one, of the sizes they say.
  assert.equal(manifest.id, 'vexoskel.html');
  for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
    const icon = manifest.icons.find((i) => i.sizes === size && i.purpose === purpose && i.type === 'image/png');
    assert.ok(icon, `a ${purpose} PNG icon of ${size}`);
    const png = fs.readFileSync(path.join(webDir, icon.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, size, icon.src);
  }
  // A launcher may cut a maskable icon to any shape holding the middle
  // circle of 80 % of its size: outside it, only the icon's background.
  const maskable = readPng(fs.readFileSync(path.join(webDir, 'vexoskel-maskable.png')));
  const background = [0x07, 0x0b, 0x1c];  // the desktop icon's
  let drawn = 0;
  for (let y = 0; y < maskable.height; ++y)
    for (let x = 0; x < maskable.width; ++x) {
      const inside = Math.hypot(x + 0.5 - maskable.width / 2, y + 0.5 - maskable.height / 2) < 0.4 * maskable.width;
      const plain = maskable.rows[y][x].every((v, i) => Math.abs(v - background[i]) <= 2);
      if (!inside) assert.ok(plain, `the maskable icon's pixel ${x}, ${y} outside the circle is ${maskable.rows[y][x]}`);
      else if (!plain) ++drawn;
    }
  assert.ok(drawn > 0.05 * maskable.width * maskable.height, `the drawing fills the circle (${drawn} pixels)`);

  // The same files stamp into the same release, byte for byte; release 2
  // (another help page) has another identity, in all of its parts.
  const again = fs.mkdtempSync(path.join(scratch, 'again-'));
  stamp(again);
  for (const name of ['service_worker.js', ...Object.keys(files)])
    assert.ok(fs.readFileSync(path.join(again, name)).equals(fs.readFileSync(path.join(webDir, name))), `${name} is the build's`);
  assert.notEqual(two.release, one.release);
  assert.match(fs.readFileSync(path.join(two.dir, 'vexoskel.html'), 'utf8'), new RegExp(`const release = '${two.release}';`));
  assert.equal(wasmRelease(fs.readFileSync(path.join(two.dir, 'vexoskel.wasm'))), two.release);
});

test('a page whose parts come from different builds says so and starts nothing', async () => {
  const unmarked = path.join(scratch, 'unmarked');  // the program as linked, before stamping
  fs.mkdirSync(unmarked);
  fs.copyFileSync(path.join(webDir, 'program', 'vexoskel.wasm'), path.join(unmarked, 'vexoskel.wasm'));
  for (const [parts, part, found] of [
    [{ 'vexoskel.wasm': two.dir }, 'vexoskel.wasm', two.release],
    [{ 'vexoskel.js': two.dir }, 'vexoskel.js', two.release],
    [{ 'vexoskel.js': two.dir, 'vexoskel.wasm': two.dir }, 'vexoskel.js', two.release],
    [{ 'vexoskel.wasm': unmarked }, 'vexoskel.wasm', 'unmarked'],
  ]) {
    const what = Object.keys(parts).join(' and ') + ' of ' + (found === 'unmarked' ? 'no release' : 'release 2');
    site.dir = folder(one.dir, new Date('2024-01-01T00:00:00Z'), parts);
    const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await open(page, site.base);
    await page.waitForTimeout(300);  // long after the refusal: nothing starts
    const s = await shown(page);
    assert.equal(s.status, `this page and its ${part} come from different builds (${one.release} and ${found}): ` +
                           'reload the page to get one whole version', what);
    assert.equal(s.note, s.status, `${what}: the message stands over the canvas too`);
    assert.equal(s.ran, false, `${what}: the program never ran`);
    assert.equal(s.save, false, `${what}: Save state stays off`);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

test('without a service worker, a new release on a plain server runs whole after a reload', async () => {
  site.dir = one.dir;
  const context = await browser.newContext({ viewport: { width: 800, height: 500 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await open(page, site.base + 'vexoskel.html');
  assert.deepEqual((await shown(page)).parts, whole(one.release));
  site.dir = two.dir;  // the browser's HTTP cache holds release 1's parts, fresh by their old dates
  await page.reload();
  await page.evaluate(() => window.vexoReady);
  const s = await shown(page);
  assert.deepEqual(s.parts, whole(two.release));
  assert.equal(s.status, '');
  assert.equal(s.ran, true);
  await context.close();
});

test('across two releases the offline copy serves one whole release, and a complete new one replaces it', async () => {
  site.dir = one.dir;
  site.faults.clear();
  const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await open(page, site.base + 'vexoskel.html');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.waitForTimeout(300);  // the worker's answer to which release it holds
  let s = await shown(page);
  assert.deepEqual(s.parts, whole(one.release));
  assert.equal(s.update, false, 'the first copy is of this page\'s release: nothing new');
  assert.deepEqual(await copies(page), [`vexoskel ${site.base} ${one.release}`]);

  // Release 2 on the server, one of its files failing: each reload runs
  // release 1 whole from the copy; the new worker never takes over.
  site.dir = two.dir;
  for (const [name, fault] of [['vexoskel.wasm', 'abort'], ['vexoskel.wasm', 'cut'], ['vexoskel.js', 'short'],
                               ['vexoskel.wasm', 404], ['help.html', 'cut']]) {
    const what = `${name} ${fault}`;
    site.faults.clear();
    site.faults.set(name, fault);
    site.asked.length = 0;
    await page.reload();
    await page.evaluate(() => window.vexoReady);
    assert.equal(await lookForUpdate(page), one.release, `${what}: the new worker fails to install`);
    assert.ok(site.asked.some((a) => a.split('?')[0] === name), `${what}: the server was asked for the new release's file`);
    await frames(page, 3);
    s = await shown(page);
    assert.deepEqual(s.parts, whole(one.release), `${what}: release 1 runs whole`);
    assert.equal(s.status, '', what);
    assert.equal(s.ran, true, what);
    assert.equal(s.update, false, `${what}: no new version announced`);
    assert.deepEqual(await copies(page), [`vexoskel ${site.base} ${one.release}`], `${what}: the copy is release 1's`);
  }

  // Off line, the folder's bare address and the page with options run release 1.
  await context.setOffline(true);
  for (const address of [site.base, site.base + 'vexoskel.html?keys=4567']) {
    await open(page, address);
    s = await shown(page);
    assert.deepEqual(s.parts, whole(one.release), `off line: ${address}`);
    assert.equal(s.status, '', address);
    assert.equal(s.ran, true, address);
  }
  assert.equal((await page.evaluate(() => window.vexoState())).drawfhatghat, 1, 'the options of the address');
  await context.setOffline(false);

  // Whole, release 2 replaces release 1; the open page says so and reloads into it.
  site.faults.clear();
  await open(page, site.base + 'vexoskel.html');
  assert.equal(await lookForUpdate(page), two.release);
  await page.waitForFunction(() => !document.getElementById('update').hidden);
  s = await shown(page);
  assert.deepEqual(s.parts, whole(one.release), 'the open page goes on with the release it loaded');
  assert.equal(s.update, true);
  assert.deepEqual(await copies(page), [`vexoskel ${site.base} ${two.release}`], 'only release 2 is kept');
  // On a phone's width the bar keeps its buttons and Help beside the new version's.
  await page.setViewportSize({ width: 390, height: 700 });
  const inBar = await page.evaluate(() => {
    const bar = document.querySelector('header').getBoundingClientRect();
    return ['#reload', '#save', '#load', '#copy-link', 'header a'].filter((q) => {
      const r = document.querySelector(q).getBoundingClientRect();
      return !(r.width > 0 && r.left >= bar.left && r.right <= bar.right);
    });
  });
  assert.deepEqual(inBar, [], 'controls cut off the bar at a phone\'s width');
  await page.setViewportSize({ width: 800, height: 500 });
  await Promise.all([page.waitForEvent('load'), page.click('#reload')]);
  await page.evaluate(() => window.vexoReady);
  await page.waitForTimeout(300);
  s = await shown(page);
  assert.deepEqual(s.parts, whole(two.release));
  assert.equal(s.update, false, 'the reloaded page is the new version');

  // Off line, release 2 is the copy: its bare address and its help.
  await context.setOffline(true);
  await open(page, site.base);
  s = await shown(page);
  assert.deepEqual(s.parts, whole(two.release), 'off line: the bare address');
  assert.equal(s.ran, true);
  const help = await page.goto(site.base + 'help.html');
  assert.equal(help.status(), 200);
  assert.match(await help.text(), /the second release/);
  await context.setOffline(false);
  assert.deepEqual(errors, []);
  await context.close();
});
