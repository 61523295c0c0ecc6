// The page on a phone upright and on its side, a tablet and a laptop: the
// canvas's drawing buffer has every device pixel, the panels are laid out
// for the screen's shape (stacked on an upright one), each inside the
// canvas and clear of the others, each showing its picture, and the bar's
// buttons stay on the screen; with a lesson open, every panel stands above
// its caption bar, which stands above the control strip. On a touch screen
// the bar's buttons and link are a finger's size.
//
// Run: node --test tests/browser/ (after scripts/web).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browser, frames, layoutOf, server, servePage } from './page_lib.mjs';
import { readPng } from './png.mjs';

servePage();

const SCREENS = [
  { name: 'phone upright', width: 390, height: 844, ratio: 3, touch: true, stacked: true },
  { name: 'phone on its side', width: 844, height: 390, ratio: 3, touch: true, stacked: false },
  { name: 'tablet upright', width: 768, height: 1024, ratio: 2, touch: true, stacked: true },
  { name: 'laptop', width: 1366, height: 768, ratio: 1, touch: false, stacked: false },
];

// Boxes in CSS pixels made from whole device pixels: an edge shared is no overlap.
const EPS = 1e-6;
const overlapping = (a, b) => a[0] < b[0] + b[2] - EPS && b[0] < a[0] + a[2] - EPS && a[1] < b[1] + b[3] - EPS &&
                              b[1] < a[1] + a[3] - EPS;

// Pixels of the box [x, y, w, h] (CSS pixels) of a screenshot taken at
// `ratio` device pixels a CSS pixel that are not the background's black.
function litIn(rows, box, ratio) {
  let lit = 0;
  const [x0, y0] = [Math.ceil(box[0] * ratio), Math.ceil(box[1] * ratio)];
  const [x1, y1] = [Math.floor((box[0] + box[2]) * ratio), Math.floor((box[1] + box[3]) * ratio)];
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const [r, g, b] = rows[y][x];
      lit += r + g + b > 150;  // brighter than the faint stars
    }
  return lit;
}

for (const screen of SCREENS) {
  test(`${screen.name}: sharp, every panel inside the canvas and clear of the others`, async () => {
    const context = await browser.newContext({ viewport: { width: screen.width, height: screen.height },
                                               deviceScaleFactor: screen.ratio, hasTouch: screen.touch });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(`${server.url}?keys=4567t`);  // the spectra, and no stars to count as a picture
    await page.evaluate(() => window.vexoReady);
    await frames(page, 10);

    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    assert.equal(size.width, Math.round(size.cssWidth * screen.ratio), 'the drawing buffer has every device pixel');
    assert.equal(size.height, Math.round(size.cssHeight * screen.ratio));
    const dump = await page.evaluate(() => window.vexoState());
    assert.deepEqual([dump.xwide, dump.yhigh], [size.width, size.height], 'the program draws at that size');

    const l = await layoutOf(page);
    assert.equal(l.stacked, screen.stacked);
    const boxes = { slate: l.slate, convolution: l.convolution, transform: l.transform };
    const eps = 1e-6;
    for (const [name, b] of Object.entries(boxes)) {
      assert.ok(b[0] >= -eps && b[1] >= -eps && b[0] + b[2] <= size.cssWidth + eps && b[1] + b[3] <= size.cssHeight + eps,
                `${name} ${b} inside the canvas ${size.cssWidth} x ${size.cssHeight}`);
      assert.ok(b[2] >= 100 && b[3] >= 80, `${name} ${b} large enough to read`);
    }
    assert.ok(!overlapping(l.slate, l.convolution), 'the slate and the panel do not overlap');
    // The control strip's band along the bottom, the panels above it.
    assert.ok(l.band > 0, 'the page shows the control strip');
    for (const [name, b] of Object.entries(boxes))
      assert.ok(b[1] + b[3] <= size.cssHeight - l.band + EPS, `${name} ${b} above the strip's band (${l.band})`);
    if (screen.stacked) {
      assert.ok(!overlapping(l.slate, l.transform) && !overlapping(l.convolution, l.transform), 'stacked panels do not overlap');
      assert.ok(l.slate[1] < l.convolution[1] && l.convolution[1] < l.transform[1], 'slate, panel, 3D view from the top');
    }

    const shot = readPng(await page.locator('#canvas').screenshot({ scale: 'device' }));
    assert.equal(shot.height, size.height, 'the screenshot has the device pixels');
    const rows = shot.rows;
    for (const [name, b] of Object.entries(boxes))
      assert.ok(litIn(rows, b, screen.ratio) > 200, `${name} shows its picture`);

    const bar = await page.evaluate(() => [...document.querySelectorAll('header > :not([hidden])')]
      .filter((e) => getComputedStyle(e).display !== 'none')
      .map((e) => ({ what: e.id || e.tagName, right: e.getBoundingClientRect().right })));
    for (const item of bar) assert.ok(item.right <= screen.width + 0.5, `${item.what} on the screen (${item.right})`);
    // A finger's targets: every button and link of the bar 44 CSS px each way.
    const targets = await page.evaluate(() => [...document.querySelectorAll('header button, header a')]
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => { const r = e.getBoundingClientRect(); return { what: e.id || e.textContent, w: r.width, h: r.height }; }));
    assert.ok(targets.length >= 4, `the bar's targets: ${JSON.stringify(targets)}`);
    for (const t of targets)
      if (screen.touch) assert.ok(t.w >= 44 && t.h >= 44, `${t.what} is ${t.w} x ${t.h} on a touch screen`);
      else assert.ok(t.h < 44, `${t.what} keeps the bar thin with a mouse (${t.h})`);
    assert.deepEqual(problems, []);
    await context.close();
  });
}

for (const screen of SCREENS.filter((s) => s.name === 'phone upright' || s.name === 'laptop')) {
  test(`${screen.name}: with a lesson open every panel stands above its caption bar`, async () => {
    const context = await browser.newContext({ viewport: { width: screen.width, height: screen.height },
                                               deviceScaleFactor: screen.ratio, hasTouch: screen.touch });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(`${server.url}?lesson=box-triangle&keys=t`);  // no stars in the bar's pixels
    await page.evaluate(() => window.vexoReady);
    await frames(page, 10);
    const height = await page.evaluate(() => document.getElementById('canvas').clientHeight);
    const l = await layoutOf(page);
    const bar = l.caption;
    assert.ok(bar[3] > 2 * 15, `the caption bar ${bar} has its lines`);
    assert.ok(Math.abs(bar[1] + bar[3] - (height - l.band)) < EPS, `the bar ${bar} sits on the strip's band (${l.band})`);
    assert.ok(bar[3] <= (height - l.band) / 3 + screen.ratio, `the bar ${bar} keeps to a third of the height`);
    const boxes = { slate: l.slate, convolution: l.convolution, transform: l.transform };
    for (const [name, b] of Object.entries(boxes)) {
      assert.ok(b[1] >= -EPS && b[1] + b[3] <= bar[1] + EPS, `${name} ${b} above the caption bar ${bar}`);
      assert.ok(b[3] >= 80, `${name} ${b} large enough to read`);
    }
    // The bar's rows are its dark box and its text; the panels above still show their pictures.
    const rows = readPng(await page.locator('#canvas').screenshot({ scale: 'device' })).rows;
    let dark = 0, all = 0;
    for (let y = Math.ceil(bar[1] * screen.ratio); y < Math.floor((bar[1] + bar[3]) * screen.ratio); ++y)
      for (let x = 0; x < rows[y].length; ++x, ++all) {
        const [r, g, b] = rows[y][x];
        dark += Math.abs(r - 26) <= 2 && Math.abs(g - 26) <= 2 && Math.abs(b - 26) <= 2;
      }
    assert.ok(dark > all / 2, `the bar's box is drawn where the layout puts it (${dark} of ${all})`);
    for (const [name, b] of Object.entries(boxes))
      assert.ok(litIn(rows, b, screen.ratio) > 200, `${name} shows its picture`);
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// The help page on a phone: laid out for the phone's width (no 980 px
// desktop page shrunk to 6 px text), nothing wider than the screen, and its
// landmarks (a header with the sections' links, a main part) for a screen
// reader.
test('phone upright: the help page is readable and has its landmarks', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
  const page = await context.newPage();
  await page.goto(server.url.replace('vexoskel.html', 'help.html'));
  const look = await page.evaluate(() => ({
    inner: window.innerWidth,
    scroll: document.documentElement.scrollWidth,
    font: parseFloat(getComputedStyle(document.querySelector('main p')).fontSize),
    nav: [...document.querySelectorAll('header nav a')].map((a) => a.getAttribute('href')),
    main: document.querySelectorAll('main').length,
    targets: [...document.querySelectorAll('header nav a')].map((a) => a.getBoundingClientRect().height),
  }));
  assert.equal(look.inner, 390, 'the page takes the phone\'s width');
  assert.ok(look.scroll <= 390, `nothing wider than the screen (${look.scroll})`);
  assert.ok(look.font >= 15, `text of ${look.font} CSS px`);
  assert.equal(look.main, 1);
  assert.deepEqual(look.nav, ['#keys', '#address', '#saving', '#differences']);
  for (const h of look.targets) assert.ok(h >= 44, `a section's link ${h} px high`);
  for (const id of ['keys', 'address', 'saving', 'differences'])
    assert.equal(await page.locator(`#${id}`).count(), 1, id);
  await context.close();
});
