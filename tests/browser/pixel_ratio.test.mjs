// A zoomed high-density screen: at a devicePixelRatio of 10 an 800 x 600
// page asks for a drawing buffer of 8000 x 5740 device pixels, more than
// the browser gives (it caps a buffer's size and keeps its shape). The page
// must size the program to the buffer it gets, so the whole picture shows
// where it shows at a ratio of 1, and a pointer aimed at the picture lands
// on what it shows there.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browser, cubePixel, frames, layoutOf, server, servePage } from './page_lib.mjs';
import { readPng } from './png.mjs';

servePage();

async function openAt(deviceScaleFactor, viewport = { width: 800, height: 600 }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(server.url);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 5);
  return { context, page, problems };
}

// The canvas's size in CSS pixels and in its own, the drawing buffer the
// browser gave it, and the program's window (the dump's xwide, yhigh).
const sizes = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas'), gl = window.Module.ctx, s = window.vexoState();
  return { css: [canvas.clientWidth, canvas.clientHeight], canvas: [canvas.width, canvas.height],
           buffer: [gl.drawingBufferWidth, gl.drawingBufferHeight], program: [s.xwide, s.yhigh] };
});

// Where the overlay's text stands in the picture (as the screen shows it,
// in CSS pixels): the first and last rows of magenta text in the left
// column, and the right end of the first line. Text keeps its size on the
// screen at every ratio; lines and stars, a device pixel wide, do not.
async function textPlace(page) {
  const img = readPng(await page.locator('#canvas').screenshot({ scale: 'css' }));
  const magenta = ([r, g, b]) => r > 150 && b > 150 && g < 110;
  const rows = [];
  for (let y = 0; y < img.height; ++y) {
    let n = 0;
    for (let x = 15; x < 115; ++x) if (magenta(img.rows[y][x])) ++n;
    if (n >= 2) rows.push(y);
  }
  assert.ok(rows.length > 0, 'magenta text in the left column');
  let right = -1;
  for (let y = rows[0]; y < rows[0] + 10; ++y)
    for (let x = 0; x < img.width; ++x) if (magenta(img.rows[y][x])) right = Math.max(right, x);
  return { top: rows[0], bottom: rows.at(-1), right };
}

test('at a device pixel ratio of 10 the program gets the drawing buffer the browser gives, and the whole picture shows', async () => {
  const plain = await openAt(1);
  const want = await textPlace(plain.page);
  await plain.context.close();

  const { context, page, problems } = await openAt(10);
  let s = await sizes(page);
  assert.ok(s.buffer[0] < s.css[0] * 10,
            `the browser gives fewer pixels than the ratio asks for (${s.buffer} for ${s.css} CSS pixels)`);
  assert.deepEqual(s.program, s.buffer, 'the program draws into the buffer there is');
  assert.deepEqual(s.canvas, s.buffer, 'the canvas (which maps the pointer) is the buffer');
  assert.ok(Math.abs(s.canvas[0] / s.css[0] - s.canvas[1] / s.css[1]) < 0.01, `one ratio across and down: ${s.canvas}`);

  const got = await textPlace(page);
  for (const k of ['top', 'bottom']) assert.ok(Math.abs(got[k] - want[k]) <= 3, `text ${k}: ${got[k]} at ratio 10, ${want[k]} at 1`);
  assert.ok(Math.abs(got.right - want.right) <= 0.02 * want.right, `the first line ends at ${got.right} at ratio 10, ${want.right} at 1`);

  // A smaller window needs no cut: the buffer is the full ratio again.
  // A larger one is cut anew.
  for (const [viewport, cut] of [[{ width: 400, height: 300 }, false], [{ width: 900, height: 700 }, true]]) {
    await page.setViewportSize(viewport);
    await frames(page, 3);
    s = await sizes(page);
    const what = `${viewport.width} x ${viewport.height}`;
    if (cut) assert.ok(s.buffer[0] < s.css[0] * 10, `${what}: cut (${s.buffer})`);
    else assert.deepEqual(s.canvas, s.css.map((v) => v * 10), `${what}: the whole ratio`);
    assert.deepEqual(s.program, s.buffer, what);
    assert.deepEqual(s.canvas, s.buffer, what);
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test('at a device pixel ratio of 10 a drag grabs the cube the picture shows, and one in the panel scrubs to the t aimed at', async () => {
  // Where the program puts the cube and the panel's t axis (in CSS pixels)
  // at a ratio of 1 and at 10: the same places, give or take the rounding
  // of the layout's pixels.
  const places = async (page) => {
    const s = await page.evaluate(() => window.vexoState());
    return { state: s, cube: await cubePixel(page, s.controlF[5]),
             left: (await page.evaluate(() => window.vexoSlatePixel(-2, 0)))[0],
             right: (await page.evaluate(() => window.vexoSlatePixel(6, 0)))[0],
             panel: (await layoutOf(page)).convolution };
  };
  const plain = await openAt(1);
  const want = await places(plain.page);
  await plain.context.close();

  const { context, page, problems } = await openAt(10);
  const got = await places(page);
  for (const [what, a, b] of [['cube x', got.cube[0], want.cube[0]], ['cube y', got.cube[1], want.cube[1]],
                              ['tau -2', got.left, want.left], ['tau 6', got.right, want.right]])
    assert.ok(Math.abs(a - b) <= 1.5, `${what}: ${a} at ratio 10, ${b} at 1`);

  const box = await page.locator('#canvas').boundingBox();
  const at = (px, py) => page.mouse.move(box.x + px, box.y + py);
  const ratio = await page.evaluate(() => document.getElementById('canvas').width / document.getElementById('canvas').clientWidth);
  const [x, y] = got.cube;
  await at(x, y);
  await frames(page, 3);
  assert.deepEqual((await page.evaluate(() => window.vexoState())).pickedcube, [1, 5], 'the pointer is over F\'s control point 5');
  await page.mouse.down();
  for (let up = 2; up <= 10; up += 2) {
    await at(x, y - up);
    await frames(page, 2);
  }
  await page.mouse.up();
  await frames(page, 3);
  const dragged = await page.evaluate(() => window.vexoState());
  const rise = dragged.controlF[5][0] - got.state.controlF[5][0];
  // torq per pixel of the program's window: 10 CSS pixels are 10 x ratio of them.
  assert.ok(Math.abs(rise - 10 * ratio * dragged.torq) < 1e-4, `F's point 5 rose by ${rise}, 10 x ${ratio} x torq`);
  assert.deepEqual(dragged.controlG, got.state.controlG, 'G is untouched');

  // The panel measures t as the slate measures tau, t = 0 under tau = -2.
  const perUnit = (got.right - got.left) / 8, panel = got.panel;
  const py = Math.round(panel[1] + panel[3] / 2), px = Math.round(got.left + 5 * perUnit);
  await at(Math.round(got.left) + 2, py);
  await page.mouse.down();
  await at(px, py);
  await frames(page, 3);
  await page.mouse.up();
  await frames(page, 3);
  const tWant = (px - got.left) / perUnit;
  const { slideT } = await page.evaluate(() => window.vexoState());
  assert.ok(Math.abs(slideT - tWant) <= 1 / 60 + 1e-9, `t ${slideT} is the sample nearest the pointer's abscissa ${tWant}`);
  assert.deepEqual(problems, []);
  await context.close();
});
