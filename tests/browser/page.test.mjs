// The browser build in a real browser: build-web/ served on 127.0.0.1 and
// opened in headless Chromium. The page must start without a console error
// and show the start-up picture (F and G in the slate, F*G in its panel);
// ?keys=4567 must show the four spectra (the colour facts of the desktop
// snapshot test); typed keys must reach the program, whose dump must then
// equal the desktop program's after the same keys, field for field; and a
// mouse drag of a control cube must change that control point as on the
// desktop. ?lesson=NAME must open a shipped lesson with its caption bar and
// n step it as on the desktop; the page's Load state must apply a state file
// as --load does and refuse a bad one with the desktop's message, keeping
// the state; Save state and the key o must download what o saves; no pointer
// event over the page outside the canvas may change the state (a click on
// Save state with a cube grabbed saves what the picture shows).
//
// Run by scripts/test (node --test tests/browser/) after scripts/web. The
// desktop program for the comparison is VEXO_BIN (default build/app/vexoskel),
// the page's folder VEXO_WEB_DIR (default build-web).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { browser, cubePixel, frames, layoutOf, root, server, servePage, TIMING_FIELDS } from './page_lib.mjs';
import { readPng } from './png.mjs';

const desktop = path.resolve(root, process.env.VEXO_BIN ?? 'build/app/vexoskel');

servePage();

// Opens the page with the given query at a 640 x 480 canvas (the window
// is as much taller as the page's bar), waits until the program runs and
// has drawn some frames. problems collects console errors and page errors.
async function openPage(query = '') {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(server.url + query);
  const bar = await page.evaluate(() => document.querySelector('header').getBoundingClientRect().height);
  await page.setViewportSize({ width: 640, height: 480 + Math.ceil(bar) });
  await page.evaluate(() => window.vexoReady);
  await frames(page, 10);
  return { page, problems };
}

const state = (page) => page.evaluate(() => window.vexoState());

// The canvas as the screen shows it: { width, height, rows[y][x] = [r, g, b] }.
async function canvasPixels(page) {
  return readPng(await page.locator('#canvas').screenshot());
}

// Pixels within tol of rgb in the rectangle x0 <= x < x1, y0 <= y < y1 (from the top).
function count(img, rgb, [x0, y0, x1, y1], tol = 4) {
  let n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const p = img.rows[y][x];
      if (Math.abs(p[0] - rgb[0]) <= tol && Math.abs(p[1] - rgb[1]) <= tol && Math.abs(p[2] - rgb[2]) <= tol) ++n;
    }
  return n;
}

// Presses the keys of text one by one; upper-case letters with Shift, as a
// person types them (the page reads key codes and the Shift state).
async function typeKeys(page, text) {
  for (const c of text) await page.keyboard.press(/[A-Z]/.test(c) ? `Shift+${c}` : c);
}

function desktopDump(keys, options = []) {
  return JSON.parse(execFileSync(desktop, [...options, '--headless', '--keys', keys, '--dump', '-'], { encoding: 'utf8' }));
}

const WHITE = [255, 255, 255], MAGENTA = [255, 0, 255], BLUE = [0, 128, 255];
const YELLOW_GREEN = [128, 255, 0], ORANGE = [255, 128, 0];

test('the page starts without a console error and shows F, G and their convolution', async () => {
  const { page, problems } = await openPage();
  const s = await state(page);
  assert.deepEqual([s.xwide, s.yhigh], [640, 480], 'the canvas fills the window below the bar');
  const img = await canvasPixels(page);
  assert.deepEqual([img.width, img.height], [640, 480]);
  const slate = [320, 0, 640, 240], panel = [320, 240, 640, 480];
  assert.ok(count(img, WHITE, slate) > 150, `F in the slate: ${count(img, WHITE, slate)} white pixels`);
  assert.ok(count(img, MAGENTA, slate) > 150, `G in the slate: ${count(img, MAGENTA, slate)} magenta pixels`);
  // The panel is as tall as the strip leaves it: three rows of controls at
  // this width, the triangle's two sides about 130 pixels each.
  assert.ok(count(img, BLUE, panel, 8) > 200, `F*G in its panel: ${count(img, BLUE, panel, 8)} blue pixels`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('?keys=4567 opens with the four spectra in their colours', async () => {
  const plain = await openPage();
  const start = await canvasPixels(plain.page);
  await plain.page.close();
  const { page, problems } = await openPage('?keys=4567');
  const s = await state(page);
  assert.deepEqual([s.drawfhat, s.drawghat, s.drawfghat, s.drawfhatghat], [1, 1, 1, 1]);
  const spectra = await canvasPixels(page);
  // Right of the legend, left of the slate, as in the desktop snapshot test:
  // white and magenta also colour overlay text, so those two must grow; the
  // other two appear nowhere else.
  const view = [200, 0, 470, 480];
  for (const [name, rgb, unique] of [['F^ white', WHITE, false], ['G^ magenta', MAGENTA, false],
                                     ['(F*G)^ yellow-green', YELLOW_GREEN, true], ['F^.G^ orange', ORANGE, true]]) {
    const before = count(start, rgb, view), after = count(spectra, rgb, view);
    assert.ok(after - before > 100, `${name}: ${before} pixels before, ${after} with 4567`);
    if (unique) assert.equal(before, 0, `${name} before the keys`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

// Fields a browser run legitimately has other values in than a headless
// desktop run: the window and the pointer (the page has a window, headless
// runs none), the frame timing and the frame-rate meter, the state each
// frame derives (the convolution panel's fit, the cube under the pointer)
// and the star catalogue, which the dump holds only once a window loaded it.
const FRAME_FIELDS = new Set([
  'xwide', 'yhigh', 'XX', 'YY', 'PAW', 'SHIF', 'mousePosition',
  ...TIMING_FIELDS,
  'CMX', 'CBX', 'CMY', 'CBY', 'pickedcube',
  'nstarsizes', 'starsizes', 'starpos', 'slow_stars',
]);

// The spectra are sums of sines and cosines, whose last bit the browser's C
// library may round otherwise than the desktop's: they are compared to
// within 1e-14 (their values reach about 3; the differences seen are 1e-16).
// So is the theorem's agreement, a fraction read off them (the largest gap
// between two of them over the larger's peak).
const SPECTRA = new Set(['funcFhat', 'funcGhat', 'funcFandGhat', 'funcFhatGhat']);
const FROM_SPECTRA = new Set(['theoremAgreement']);

function sameField(name, a, b) {
  if (FROM_SPECTRA.has(name)) return Math.abs(a - b) <= 1e-14;
  if (!SPECTRA.has(name)) return JSON.stringify(a) === JSON.stringify(b);
  const x = a.flat(), y = b.flat();
  return x.length === y.length && x.every((v, i) => Math.abs(v - y[i]) <= 1e-14);
}

test('typed keys reach the program: its dump equals the desktop dump after the same keys', async () => {
  const keys = '4567gf8mmmcv0i2.5sq';
  const { page, problems } = await openPage();
  await typeKeys(page, keys);
  await frames(page, 5);
  const web = await state(page);
  const here = desktopDump(keys);
  assert.equal(web.speed, 2.5, 'a typed number followed by s sets the speed');
  assert.deepEqual(Object.keys(web).filter((k) => !FRAME_FIELDS.has(k)),
                   Object.keys(here).filter((k) => !FRAME_FIELDS.has(k)), 'the same fields in the same order');
  const differ = Object.keys(here).filter((k) => !FRAME_FIELDS.has(k) && !sameField(k, web[k], here[k]));
  const shown = (v) => JSON.stringify(v).slice(0, 80);
  assert.deepEqual(differ, [], `fields whose values differ: ${differ.map((k) => `${k} ${shown(web[k])} vs ${shown(here[k])}`).join('; ')}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('dragging a control cube with the mouse changes that control point', async () => {
  const { page, problems } = await openPage('?keys=8');
  const box = await page.locator('#canvas').boundingBox();
  const before = await state(page);
  const [x, y] = await cubePixel(page, before.controlF[5]);
  const at = (dx, dy) => page.mouse.move(box.x + x + dx, box.y + y + dy);

  await at(0, 0);
  await frames(page, 5);
  assert.deepEqual((await state(page)).pickedcube, [1, 5], 'hovering picks F\'s control point 5');

  await page.mouse.down();  // grab
  await page.mouse.up();
  await frames(page, 3);
  for (let up = 2; up <= 10; up += 2) {  // 10 pixels up, a frame for each step
    await at(1, -up);
    await frames(page, 2);
  }
  await page.mouse.down();  // let go
  await page.mouse.up();
  await frames(page, 3);
  await at(1, -40);  // moving on after letting go edits nothing
  await frames(page, 3);

  const s = await state(page);
  const rise = s.controlF[5][0] - before.controlF[5][0];
  assert.ok(Math.abs(rise - 10 * s.torq) < 1e-6, `control point 5 of F rose by 10 x torq (rose ${rise})`);
  assert.equal(s.dragmode, 0, 'drag mode is off after the second click');
  assert.deepEqual(s.controlG, before.controlG, 'G\'s control points are untouched');
  assert.ok(Math.abs(s.funcF[48][0] - (1 + rise)) < 1e-6, 'F\'s knot sample 48 carries the new value');
  assert.notDeepEqual(s.funcFandG, before.funcFandG, 'F*G was recomputed');
  assert.deepEqual(problems, []);
  await page.close();
});

test('without 8, press, drag and release moves a cube; a drag in the panel scrubs t; the wheel zooms and never grabs', async () => {
  const { page, problems } = await openPage();
  const box = await page.locator('#canvas').boundingBox();
  const before = await state(page);
  assert.equal(before.drawcontrol, 0);
  const [x, y] = await cubePixel(page, before.controlF[5]);
  const at = (px, py) => page.mouse.move(box.x + px, box.y + py);

  await at(x, y);
  await page.mouse.down();  // grabs at the press
  for (let up = 2; up <= 10; up += 2) {
    await at(x, y - up);
    await frames(page, 2);
  }
  await page.mouse.up();  // lets go: the drag passed 4 pixels
  await frames(page, 3);
  await at(x, y - 40);
  await frames(page, 3);
  const dragged = await state(page);
  const rise = dragged.controlF[5][0] - before.controlF[5][0];
  assert.ok(Math.abs(rise - 10 * dragged.torq) < 1e-6, `control point 5 of F rose by 10 x torq (rose ${rise})`);
  assert.equal(dragged.dragmode, 0, 'the release let go');

  // The panel (bottom-right quarter, above the control strip) measures t as
  // the slate measures tau, t = 0 under tau = -2: the pointer's t is read
  // from where the slate puts tau.
  const [left] = await page.evaluate(() => window.vexoSlatePixel(-2, 0));
  const [right] = await page.evaluate(() => window.vexoSlatePixel(6, 0));
  const perUnit = (right - left) / 8, panel = (await layoutOf(page)).convolution;
  const py = Math.round(panel[1] + panel[3] / 2), px = Math.round(left + 5 * perUnit);
  await at(Math.round(left) + 2, py);
  await page.mouse.down();
  await at(px, py);
  await frames(page, 3);
  await page.mouse.up();
  await frames(page, 3);
  const scrubbed = await state(page);
  const tWant = (px - left) / perUnit;
  assert.ok(Math.abs(scrubbed.slideT - tWant) <= 1 / 60 + 1e-9, `t ${scrubbed.slideT} is the sample nearest the pointer's abscissa ${tWant}`);
  assert.ok(Math.abs(scrubbed.slideT * 30 - Math.round(scrubbed.slideT * 30)) < 1e-9, `t ${scrubbed.slideT} is a sample position`);

  await at(x, y - 10);  // over the cube, where it now is
  await frames(page, 3);
  await page.mouse.wheel(0, -100);  // a notch up: zoom in, as I
  await frames(page, 3);
  const zoomed = await state(page);
  assert.ok(Math.abs(zoomed.zoom - before.zoom / 1.1) < 1e-12, `a notch up zoomed in (${zoomed.zoom})`);
  assert.equal(zoomed.dragmode, 0, 'the wheel did not grab');
  assert.equal(zoomed.PAW, 0, 'the notch left no button held');
  assert.deepEqual(zoomed.controlF, dragged.controlF);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a bad option in the address is reported on the page, and ESC ends the program', async () => {
  const bad = await openPage('?keys=<NOSUCHKEY>');
  const said = await bad.page.locator('#status').textContent();
  assert.match(said, /^vexoskel: .*NOSUCHKEY/, 'the program\'s own message');
  assert.equal(bad.problems.length, 1, 'that message is the one console error');
  await bad.page.close();

  const { page, problems } = await openPage();
  await page.keyboard.press('Escape');
  await frames(page, 3);
  assert.equal(await page.locator('#status').textContent(), 'vexoskel has ended: reload the page to start again');
  assert.deepEqual(problems, []);
  await page.close();
});

// The names of the fields of a (dump) that differ from b, shown with both
// values, leaving out the fields a browser run has of its own.
function differingFields(a, b) {
  const shown = (v) => JSON.stringify(v).slice(0, 80);
  return Object.keys(b).filter((k) => !FRAME_FIELDS.has(k) && !sameField(k, a[k], b[k]))
    .map((k) => `${k} ${shown(a[k])} vs ${shown(b[k])}`);
}

// A fresh folder under the system's temporary directory, removed by the returned function.
function tempDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoskel-page-'));
  return [dir, () => fs.rmSync(dir, { recursive: true, force: true })];
}

const BAR_BACK = [26, 26, 26], BAR_HEAD = [255, 217, 77], NOTICE_BACK = [51, 51, 51];

test('?lesson= opens a shipped lesson with its caption bar, and n goes on as on the desktop', async () => {
  const plain = await openPage();
  const noLesson = await canvasPixels(plain.page);
  await plain.page.close();

  const { page, problems } = await openPage('?lesson=box-triangle');
  const first = await canvasPixels(page);
  const band = Math.round((await layoutOf(page)).band);  // the bar stands above the control strip
  const bar = [0, 420 - band, 640, 480 - band];  // the bar holds at least three lines of text: 57 pixels
  const area = 640 * 60;
  assert.ok(count(first, BAR_BACK, bar, 2) > area / 2, `the bar's dark box: ${count(first, BAR_BACK, bar, 2)} pixels`);
  assert.ok(count(noLesson, BAR_BACK, bar, 2) < area / 10, 'no bar without a lesson');
  assert.ok(count(first, BAR_HEAD, bar, 8) > 100, `the bar's amber heading: ${count(first, BAR_HEAD, bar, 8)} pixels`);
  assert.deepEqual(differingFields(await state(page), desktopDump('', ['--lesson', 'box-triangle'])), [],
                   'the first step as `vexoskel --lesson box-triangle` shows it');

  const before = await state(page);
  await typeKeys(page, 'n');
  await frames(page, 5);
  const second = await state(page);
  assert.notEqual(second.creep, before.creep, 'the second step moves the slide');
  assert.deepEqual(differingFields(second, desktopDump('n', ['--lesson', 'box-triangle'])), [],
                   'n shows the second step as on the desktop');
  const next = await canvasPixels(page);
  let changed = 0;
  for (let y = bar[1]; y < bar[3]; ++y)
    for (let x = bar[0]; x < bar[2]; ++x) changed += next.rows[y][x].some((v, i) => v !== first.rows[y][x][i]);
  assert.ok(changed > 500, `the caption changed with the step: ${changed} pixels of the bar`);
  assert.deepEqual(problems, []);
  await page.close();

  // An unknown name: the desktop's message, naming the page's lesson folder
  // and every shipped lesson, so all of them are packaged.
  const desktopRun = spawnSync(desktop, ['--headless', '--lesson', 'no-such-lesson'], { encoding: 'utf8' });
  assert.equal(desktopRun.status, 2);
  const said = desktopRun.stderr.trim().replace(/ in \S+ \(there are:/, ' in /data/lessons (there are:');
  const missing = await openPage('?lesson=no-such-lesson');
  assert.equal(await missing.page.locator('#status').textContent(), said);
  await missing.page.close();
});

// The rectangle [x0, y0, x1, y1) around the pixels within tol of rgb, or null.
function extent(img, rgb, tol = 2) {
  let box = null;
  for (let y = 0; y < img.height; ++y)
    for (let x = 0; x < img.width; ++x) {
      const p = img.rows[y][x];
      if (Math.abs(p[0] - rgb[0]) > tol || Math.abs(p[1] - rgb[1]) > tol || Math.abs(p[2] - rgb[2]) > tol) continue;
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x + 1), Math.max(box[3], y + 1)]
                : [x, y, x + 1, y + 1];
    }
  return box;
}

// text wrapped at spaces into lines of at most width letters, as the
// overlay wraps a notice (each line filled with as many words as fit).
function wrapWords(text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ').filter((w) => w !== '')) {
    if (line && line.length + 1 + word.length > width) {
      lines.push(line);
      line = '';
    }
    line = line ? `${line} ${word}` : word;
  }
  if (line) lines.push(line);
  return lines;
}

test('Load state applies a state file as --load does', async () => {
  const [dir, removeDir] = tempDir();
  try {
    const file = path.join(dir, 'other.json');
    execFileSync(desktop, ['--headless', '--keys', 'ff4m', '--dump', file]);  // another F, F^ shown, the slide moved
    const wanted = JSON.parse(fs.readFileSync(file, 'utf8'));
    const { page, problems } = await openPage();
    const start = await state(page);
    const CHANGED = ['selectF', 'funcF', 'controlF', 'pickF', 'funcFhat', 'funcFandG', 'drawfhat', 'creep'];
    for (const k of CHANGED) assert.ok(!sameField(k, start[k], wanted[k]), `the file changes ${k}`);

    await page.setInputFiles('#load-file', file);
    await page.waitForFunction((f) => window.vexoState().selectF === f, wanted.selectF);
    await frames(page, 3);
    const loaded = await state(page);
    assert.deepEqual(CHANGED.filter((k) => !sameField(k, loaded[k], wanted[k])), [], 'the changed fields, loaded');
    assert.deepEqual(differingFields(loaded, desktopDump('', ['--load', file])), [], 'the state as --load gives it');
    assert.equal(await page.locator('#status').textContent(), '');

    await typeKeys(page, 'u');
    await frames(page, 3);
    assert.deepEqual(differingFields(await state(page), start), [], 'u undoes the load');
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    removeDir();
  }
});

test('Load state refuses a bad file with the desktop\'s message and keeps the state', async () => {
  const [dir, removeDir] = tempDir();
  try {
    const bad = [
      ['broken.json', '{"version": "x", "funcF": [1, 2]}'],
      ['not-json.json', '{"version": '],
      ['other-program.json', '{"selectF": 2}'],
    ];
    for (const [name, text] of bad) {
      const file = path.join(dir, name);
      fs.writeFileSync(file, text);
      const desktopRun = spawnSync(desktop, ['--headless', '--load', name], { cwd: dir, encoding: 'utf8' });
      assert.equal(desktopRun.status, 2, `the desktop refuses ${name}`);
      const message = desktopRun.stderr.trim();  // vexoskel: NAME: FIELD: problem

      const { page, problems } = await openPage('?keys=g');
      const before = await state(page);
      assert.equal(extent(await canvasPixels(page), NOTICE_BACK), null, 'no notice before the load');
      await page.setInputFiles('#load-file', file);
      await page.waitForFunction((m) => document.getElementById('status').textContent === m, message);
      await frames(page, 5);
      assert.deepEqual(differingFields(await state(page), before), [], `${name} leaves the state as it was`);
      assert.deepEqual(problems, [`console: ${message}`], 'the program\'s message is the one console error');
      // The notice box at the bottom left holds the message: as wide as its
      // longest line and as high as its lines.
      const box = extent(await canvasPixels(page), NOTICE_BACK);
      assert.ok(box, `${name}: a notice in the overlay`);
      const lines = wrapWords(message.slice('vexoskel: '.length), 68);
      const width = Math.max(...lines.map((l) => l.length)) * 9 + 12, height = lines.length * 15 + 12;
      const band = Math.round((await layoutOf(page)).band);  // the notice stands above the control strip
      assert.deepEqual(box, [8, 480 - band - 4 - height, 8 + width, 480 - band - 4], `${name}: the notice box of ${lines.length} lines`);
      await page.close();
    }
  } finally {
    removeDir();
  }
});

test('Save state and the key o download the state that o saves on the desktop', async () => {
  const [dir, removeDir] = tempDir();
  try {
    const keys = 'gfm';  // no digit: a number typed before the button stays pending in the dump; o ends it
    execFileSync(desktop, ['--headless', '--keys', keys + 'o'], { cwd: dir });
    const desktopSaved = JSON.parse(fs.readFileSync(path.join(dir, 'vexoskel-state-001.json'), 'utf8'));
    const { page, problems } = await openPage('?keys=' + keys);
    const ways = [['vexoskel-state-001.json', () => page.click('#save')],
                  ['vexoskel-state-002.json', () => page.keyboard.press('o')]];
    for (const [name, save] of ways) {
      const download = page.waitForEvent('download');
      await save();
      const file = await download;
      assert.equal(file.suggestedFilename(), name, 'numbered as the desktop numbers its files');
      const saved = JSON.parse(fs.readFileSync(await file.path(), 'utf8'));
      const dump = await state(page);
      const own = (o) => Object.keys(o).filter((k) => !FRAME_FIELDS.has(k));
      assert.deepEqual(own(saved), ['version', 'format', ...own(dump).filter((k) => k !== 'version')],
                       `${name}: the dump's fields after the version and the format`);
      for (const k of own(dump)) assert.deepEqual(saved[k], dump[k], `${name}: ${k} as the dump has it`);
      assert.deepEqual(differingFields(saved, desktopSaved), [], `${name}: what o saves on the desktop`);
      assert.equal(saved.format, desktopSaved.format);
    }
    assert.deepEqual(problems, []);
    await page.close();
  } finally {
    removeDir();
  }
});

test('pointer events outside the canvas change nothing: with a cube grabbed, Save state saves the picture', async () => {
  const { page, problems } = await openPage('?keys=8');
  const box = await page.locator('#canvas').boundingBox();
  const start = await state(page);
  const [x, y] = await cubePixel(page, start.controlF[5]);
  const at = (dx, dy) => page.mouse.move(box.x + x + dx, box.y + y + dy);
  await at(0, 0);
  await frames(page, 5);
  await page.mouse.down();  // grab F's control point 5
  await page.mouse.up();
  await frames(page, 3);
  await at(1, -6);
  await frames(page, 3);
  const grabbed = await state(page);
  assert.equal(grabbed.dragmode, 1, 'the cube is grabbed');
  assert.ok(Math.abs(grabbed.controlF[5][0] - start.controlF[5][0] - 6 * grabbed.torq) < 1e-6, 'the drag moved it 6 pixels');

  // The pointer travels up to the page's bar and clicks Save state.
  const download = page.waitForEvent('download');
  await page.click('#save');
  const saved = JSON.parse(fs.readFileSync(await (await download).path(), 'utf8'));
  await frames(page, 5);
  const shown = await state(page);
  for (const k of ['controlF', 'funcF', 'funcFandG', 'dragmode'])
    assert.deepEqual(saved[k], shown[k], `${k}: the saved file as the picture shows it`);
  assert.deepEqual(differingFields(shown, grabbed), [], 'the click on the bar changed nothing');

  // Presses, releases and wheel turns over the bar do not reach the program.
  const bar = await page.locator('header').boundingBox();
  await page.mouse.move(bar.x + 5, bar.y + 2);
  for (const button of ['left', 'middle', 'right']) {
    await page.mouse.down({ button });
    await page.mouse.move(bar.x + 40, bar.y + 3);
    await frames(page, 2);
    await page.mouse.up({ button });
  }
  await page.mouse.wheel(0, 120);
  await frames(page, 5);
  const outside = await state(page);
  assert.deepEqual(differingFields(outside, grabbed), [], 'presses and moves over the bar changed nothing');
  assert.equal(outside.PAW, 0, 'no button is held');

  // A press on the canvas lets go; its release over the bar still reaches
  // the program, where the pointer last was on the canvas.
  await at(1, -6);
  await frames(page, 3);
  await page.mouse.down();
  await page.mouse.move(bar.x + 5, bar.y + 2);
  await page.mouse.up();
  await frames(page, 3);
  const released = await state(page);
  assert.equal(released.dragmode, 0, 'the press let go');
  assert.equal(released.PAW, 0, 'the release reached the program');
  assert.deepEqual(released.controlF, grabbed.controlF, 'the point stayed where the picture showed it');
  assert.deepEqual(problems, []);
  await page.close();
});
