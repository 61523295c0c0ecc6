// The page's Copy link: the state goes into the address and the clipboard
// (or, refused the clipboard, into a field shown selected); that address
// opened in a new page gives the same state field for field; a cut link or
// one with a value out of range shows the program's message and leaves the
// defaults; the desktop program reads the page's link to the same state.
//
// Run by scripts/test (node --test tests/browser/) after scripts/web.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { browser, frames, root, server, servePage, TIMING_FIELDS } from './page_lib.mjs';

const desktop = path.resolve(root, process.env.VEXO_BIN ?? 'build/app/vexoskel');

servePage();

// Fields a state does not carry (as a saved state does not): the window,
// the pointer and the drag, the typed number, the clock, the torus model and
// the fitted scales, which follow the edits that led to the state.
const OWN = new Set(['xwide', 'yhigh', 'XX', 'YY', 'PAW', 'SHIF', 'mousePosition', 'pickedcube', 'clefs0', 'dragmode',
                     'number', 'decimal', 'sign', 'hasnumber', 'torus', 'MX_3', 'BX_3', 'MY_3', 'BY_3', 'MZ_3', 'BZ_3',
                     'CMX', 'CBX', 'CMY', 'CBY', ...TIMING_FIELDS]);
const differing = (a, b) => Object.keys(b).filter((k) => !OWN.has(k) && JSON.stringify(a[k]) !== JSON.stringify(b[k]));

async function openPage(context, address) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(address);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 5);
  return { page, problems };
}

const state = (page) => page.evaluate(() => window.vexoState());

async function typeKeys(page, text) {
  for (const c of text) await page.keyboard.press(/[A-Z]/.test(c) ? `Shift+${c}` : c);
}

test('Copy link puts the state in the address and the clipboard; opened anew it gives the same state', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url.replace(/\/[^/]*$/, '') });
  const { page, problems } = await openPage(context, server.url + '?keys=ff45');
  await page.locator('#canvas').click({ position: { x: 400, y: 300 } });
  await typeKeys(page, 'Rgmmm]]X');  // the three-quarter view, another G, the slide, a shift
  await frames(page, 3);
  await page.click('#copy-link');
  await page.waitForFunction(() => location.hash.startsWith('#vexo1,'));
  const address = await page.evaluate(() => location.href);
  assert.ok(!address.includes('?keys'), 'the address holds the state, not the options that led to it');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), address);
  assert.match(await page.locator('#note').textContent(), /link copied/);
  const here = await state(page);

  const other = await openPage(context, address);
  assert.deepEqual(differing(await state(other.page), here), [], 'the linked page shows the same state');
  assert.deepEqual(problems, []);
  assert.deepEqual(other.problems, []);

  // the desktop program reads the same link to the same state: the link it
  // writes of that state is the page's, character for character
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoskel-link-'));  // where its o saves
  try {
    const desktopOut = execFileSync(desktop, ['--headless', '--load', address, '--keys', 'o'], { cwd: dir, encoding: 'utf8' });
    assert.equal(desktopOut.match(/^vexoskel: link #(.*)$/m)?.[1], address.slice(address.indexOf('#') + 1));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  await context.close();
});

test('a lesson\'s step comes back from its link with the caption bar, and n goes on from it', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page } = await openPage(context, server.url + '?lesson=box-triangle');
  await page.locator('#canvas').click({ position: { x: 100, y: 100 } });
  await typeKeys(page, 'nn4');
  await page.click('#copy-link');
  const link = await page.evaluate(() => location.hash.slice(1));
  assert.match(link, /,lesson=box-triangle,step=3,/);
  const here = await state(page);

  const other = await openPage(context, server.url.replace(/\?.*$/, '') + '#' + link);
  assert.deepEqual(differing(await state(other.page), here), []);
  await other.page.locator('#canvas').click({ position: { x: 100, y: 100 } });
  await typeKeys(other.page, 'n');
  await other.page.click('#copy-link');
  assert.match(await other.page.evaluate(() => location.hash), /,lesson=box-triangle,step=4,/);
  await context.close();
});

test('refused the clipboard, Copy link shows the link selected to copy by hand', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const { page } = await openPage(context, server.url);
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('denied')) } });
  });
  await page.click('#copy-link');
  await page.waitForSelector('#link-field:not([hidden])');
  const shown = await page.evaluate(() => {
    const f = document.getElementById('link-field');
    return { value: f.value, selected: f.selectionEnd - f.selectionStart, address: location.href };
  });
  assert.equal(shown.value, shown.address);
  assert.equal(shown.selected, shown.value.length, 'the whole link is selected');
  await context.close();
});

test('a cut link or a value out of range shows the message and starts from the defaults', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const plain = await openPage(context, server.url);
  const defaults = await state(plain.page);
  await typeKeys(plain.page, 'fff6');
  await plain.page.click('#copy-link');
  const link = await plain.page.evaluate(() => location.hash.slice(1));
  // the same link with zoom 500 and its check made right for it
  const body = link.slice(0, link.lastIndexOf(',check=')) + ',zoom=500';
  const outOfRange = body + ',check=' + zlib.crc32(body).toString(16).padStart(8, '0');
  for (const [bad, message] of [
    [link.slice(0, -5), 'vexoskel: link: it is cut short or was changed: its check does not match'],
    [link.slice(0, link.indexOf(',check=') + 3), 'vexoskel: link: it is cut short: its check at the end is missing'],
    [outOfRange, 'vexoskel: link: zoom: 500 is out of range 0.001 .. 99'],
  ]) {
    const { page, problems } = await openPage(context, server.url + '#' + bad);
    assert.equal(await page.locator('#status').textContent(), message);
    assert.deepEqual(problems, [message], 'the program\'s message is the one console error');
    assert.deepEqual(differing(await state(page), defaults), [], 'the defaults are shown');
    await page.close();
  }
  await context.close();
});
