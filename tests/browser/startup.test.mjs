// Starting the page: a loading note until the first frame; a start that
// fails (a bad option, no WebGL) leaves its message and Save and Load
// disabled, so nothing can be loaded over a black canvas; the page opened
// from the file system says to serve it, and the single-file page draws
// from there.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { browser, frames, root, server, servePage } from './page_lib.mjs';
import { readPng } from './png.mjs';

servePage();

const webDir = path.resolve(root, process.env.VEXO_WEB_DIR ?? 'build-web');

async function newPage() {
  const page = await browser.newPage({ viewport: { width: 640, height: 520 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return { page, errors };
}

// What the bar and the note over the canvas say, and whether Save, Load and Copy link are on.
const bar = (page) => page.evaluate(() => ({
  status: document.getElementById('status').textContent,
  note: document.getElementById('loading').hidden ? null : document.getElementById('loading').textContent,
  save: !document.getElementById('save').disabled,
  load: !document.getElementById('load').disabled,
  link: !document.getElementById('copy-link').disabled,
}));

test('a loading note shows until the first frame, then Save and Load come on', async () => {
  const { page, errors } = await newPage();
  let release;
  const held = new Promise((r) => { release = r; });
  // The page asks for its program by its release: vexoskel.wasm?v=...
  await page.route(/\/vexoskel\.wasm(\?|$)/, async (route) => { await held; await route.continue(); });
  await page.goto(server.url);
  await page.waitForTimeout(300);
  assert.deepEqual(await bar(page), { status: '', note: 'Loading vexoSkel…', save: false, load: false, link: false });
  release();
  await page.evaluate(() => window.vexoReady);
  await frames(page, 5);
  assert.deepEqual(await bar(page), { status: '', note: null, save: true, load: true, link: true });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a failed start keeps its message and leaves Save and Load off', async () => {
  for (const [query, init, message] of [
    ['?keys=<NOSUCHKEY>', null, /^vexoskel: .*NOSUCHKEY/],
    ['', () => {  // a browser without WebGL
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    }, /needs WebGL/],
  ]) {
    const { page } = await newPage();
    if (init) await page.addInitScript(init);
    await page.goto(server.url + query);
    await page.evaluate(() => window.vexoReady);
    await page.waitForTimeout(500);  // long after the start: nothing turns them back on
    const b = await bar(page);
    assert.match(b.status, message, query || 'no WebGL');
    assert.equal(b.note, b.status, 'the message stands over the canvas too');
    assert.equal(b.save, false);
    assert.equal(b.load, false);
    assert.equal(b.link, false, 'Copy link stays off');
    await page.close();
  }
});

test('from the file system: the page says to serve it, the single-file page draws', async () => {
  const { page } = await newPage();
  await page.goto(pathToFileURL(path.join(webDir, 'vexoskel.html')).href);
  await page.evaluate(() => window.vexoReady);
  const b = await bar(page);
  assert.match(b.status, /serve its folder .* or open vexoskel-single.html/);
  assert.equal(b.save || b.load, false);
  await page.close();

  const single = await newPage();
  await single.page.goto(pathToFileURL(path.join(webDir, 'vexoskel-single.html')).href + '?keys=4&lesson=box-triangle');
  await single.page.evaluate(() => window.vexoReady);
  await frames(single.page, 5);
  assert.deepEqual(await bar(single.page), { status: '', note: null, save: true, load: true, link: true });
  const s = await single.page.evaluate(() => window.vexoState());
  assert.equal(s.drawfhat, 1, 'options from the address');
  const img = readPng(await single.page.locator('#canvas').screenshot());
  let lit = 0;
  for (const row of img.rows) for (const [r, g, b] of row) if (r + g + b > 150) ++lit;
  assert.ok(lit > 2000, `${lit} lit pixels`);
  assert.deepEqual(single.errors, []);
  await single.page.close();
});

test('after one visit the page works offline, and the browser finds it installable', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 520 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(server.url);
  await page.evaluate(() => window.vexoReady);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test browser's contexts are private windows, where nothing installs;
  // every other reason would be the page's.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);

  await context.setOffline(true);
  await page.goto(server.url + '?keys=4567');  // options too, from the same copy
  await page.evaluate(() => window.vexoReady);
  await frames(page, 5);
  assert.deepEqual(await bar(page), { status: '', note: null, save: true, load: true, link: true });
  const s = await page.evaluate(() => window.vexoState());
  assert.equal(s.drawfhatghat, 1);
  assert.deepEqual(errors, []);
  await context.close();
});
