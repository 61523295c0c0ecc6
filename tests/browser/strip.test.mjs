// The control strip on the page: a click (1366 x 768, mouse) or a tap (390
// x 844 at three device pixels to one, touch) on each control gives the
// state its key gives typed on a second page, control after control; a
// lesson is stepped to its end by taps on "step>" alone.
//
// Run by scripts/test (node --test tests/browser/) after scripts/web; the
// page's folder is VEXO_WEB_DIR (default build-web).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browser, frames, server, servePage, TIMING_FIELDS } from './page_lib.mjs';

servePage();

// The pointer's own fields: mousePosition is where every frame saw it.
const POINTER_FIELDS = ['XX', 'YY', 'PAW', 'SHIF', 'mousePosition'];
// While the slide plays, where it is depends on the clock of each page.
const SLIDE_FIELDS = ['creep', 'slideT', 'slidePosition', 'slideValue', 'slideArea', 'slideIntegrand'];

async function open(contextOptions, query = '') {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(server.url + query);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 5);
  return { page, context, problems };
}

const state = (page) => page.evaluate(() => window.vexoState());
const strip = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vexo_strip_json())));

// The centre of the strip's control with key `key` in CSS pixels of the page.
async function centreOf(page, key) {
  const { controls } = await strip(page);
  const c = controls.find((k) => k.key === key && !k.text.startsWith('t = '));  // the slider is no key's button
  assert.ok(c, `a control types ${key}`);
  const box = await page.locator('#canvas').boundingBox();
  const perCss = await page.evaluate(() => document.querySelector('#canvas').width) / box.width;
  const [x, y, w, h] = c.box;
  return [box.x + (x + w / 2) / perCss, box.y + (y + h / 2) / perCss];
}

async function typeKey(page, key) {
  if (/[A-Z]/.test(key)) await page.keyboard.press(`Shift+${key}`);
  else await page.keyboard.type(key);
  await frames(page, 3);
}

function differing(a, b, playing = false) {
  return Object.keys(b).filter((k) => !TIMING_FIELDS.includes(k) && !POINTER_FIELDS.includes(k) &&
    !(playing && SLIDE_FIELDS.includes(k)) &&
    JSON.stringify(a[k]) !== JSON.stringify(b[k])).map((k) => `${k}: ${JSON.stringify(a[k]).slice(0, 60)} vs ${JSON.stringify(b[k]).slice(0, 60)}`);
}

// Every control of the strip except hide, in an order where each one
// changes something (M after m, so the slide can go back); hide last.
const KEYS = ['p', 'p', 'm', 'M', 'F', 'f', 'G', 'g', '}', '{', ']', '[', '4', '5', '6', '7', 'x', '|', 'R', 'D', 'D',
              'u', 'U', 'n', 'N', '?', '?', 'P', 'P', '_'];

async function sameAsKeys(options, press) {
  const a = await open(options, '?lesson=box-triangle');
  const b = await open(options, '?lesson=box-triangle');
  try {
    for (const key of KEYS) {
      const [x, y] = await centreOf(a.page, key);
      await press(a.page, x, y);
      await frames(a.page, 3);
      await typeKey(b.page, key);
      const [sa, sb] = [await state(a.page), await state(b.page)];
      const played = key === 'p';
      if (played) assert.equal(sa.slidePlaying, sb.slidePlaying);
      assert.deepEqual(differing(sa, sb, played), [], `after the control of ${key}`);
      if (played && !sa.slidePlaying) {  // paused at a time of its own: both back to t = 2
        for (const page of [a.page, b.page]) for (const k of '2m') await typeKey(page, k);
        assert.deepEqual(differing(await state(a.page), await state(b.page)), [], 'after 2m');
      }
    }
    assert.deepEqual([...a.problems, ...b.problems], []);
  } finally {
    await a.context.close();
    await b.context.close();
  }
}

test('clicks on the strip at 1366 x 768 give the states the keys give', async () => {
  await sameAsKeys({ viewport: { width: 1366, height: 768 } }, async (page, x, y) => {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
  });
});

test('taps on the strip on a phone give the states the keys give', async () => {
  await sameAsKeys({ viewport: { width: 390, height: 844 }, hasTouch: true, deviceScaleFactor: 3 },
    async (page, x, y) => { await page.touchscreen.tap(x, y); await frames(page, 10); });
});

test('a lesson is stepped to its end by taps on "step>" alone', async () => {
  const { page, context, problems } = await open(
    { viewport: { width: 390, height: 844 }, hasTouch: true, deviceScaleFactor: 3 }, '?lesson=box-triangle');
  try {
    const stepText = async () => (await strip(page)).controls.find((c) => /^step \d+ of \d+$/.test(c.text)).text;
    const [, first, steps] = (await stepText()).match(/step (\d+) of (\d+)/).map(Number);
    assert.equal(first, 1);
    assert.ok(steps > 1);
    for (let k = 2; k <= steps; ++k) {
      const [x, y] = await centreOf(page, 'n');
      await page.touchscreen.tap(x, y);
      await frames(page, 10);
      assert.equal(await stepText(), `step ${k} of ${steps}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
