// An exercise done by touch on a phone (390 x 844 CSS pixels, three device
// pixels to one, real touch events) gives the state the same drawing with
// the mouse gives: the same prediction, the same score after C. And the
// lesson picker opens a lesson by a tap on its row.
//
// Run by scripts/test (node --test tests/browser/) after scripts/web; the
// page's folder is VEXO_WEB_DIR (default build-web).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { frames, layoutOf, openPhone, servePage } from './page_lib.mjs';

servePage();

const state = (page) => page.evaluate(() => window.vexoState());

// A path through the convolution panel (where the page's layout puts it,
// l.convolution, in CSS pixels): up to a peak and down again.
function panelPath(l) {
  const [px, py, pw, ph] = l.convolution;
  const x0 = Math.round(px + pw * 0.1), x1 = Math.round(px + pw * 0.9);
  const yLow = Math.round(py + ph * 0.8), yHigh = Math.round(py + ph * 0.4);
  const points = [];
  for (let i = 0; i <= 8; ++i) {
    const x = Math.round(x0 + ((x1 - x0) * i) / 8);
    points.push([x, Math.round(i <= 4 ? yLow + ((yHigh - yLow) * i) / 4 : yHigh + ((yLow - yHigh) * (i - 4)) / 4)]);  // whole pixels, as a mouse has
  }
  return points;
}

async function drawByFinger({ page, touch, canvas }, points) {
  const at = ([x, y]) => [{ id: 0, x: canvas.x + x, y: canvas.y + y }];
  await touch('touchStart', at(points[0]));
  await page.waitForFunction(() => (window.vexoState().PAW & 1) === 1);
  for (const p of points.slice(1)) {
    await touch('touchMove', at(p));
    await frames(page, 2);
  }
  await touch('touchEnd', []);
  await frames(page, 3);
}

async function drawByMouse({ page, canvas }, points) {
  await page.mouse.move(canvas.x + points[0][0], canvas.y + points[0][1]);
  await page.mouse.down();
  await frames(page, 2);
  for (const [x, y] of points.slice(1)) {
    await page.mouse.move(canvas.x + x, canvas.y + y);
    await frames(page, 2);
  }
  await page.mouse.up();
  await frames(page, 3);
}

test('an exercise drawn by a finger scores as the same drawing with the mouse', async () => {
  // The control strip hidden (_) on both: a finger's strip is larger than a
  // mouse's, which would move the panel between the two pages.
  const finger = await openPhone('?lesson=exercise-box-box&keys=_');
  const mouse = await openPhone('?lesson=exercise-box-box&keys=_');
  const s0 = await state(finger.page);
  assert.equal(s0.exercise, 1);
  const path = panelPath(await layoutOf(finger.page));
  await drawByFinger(finger, path);
  await drawByMouse(mouse, path);
  for (const phone of [finger, mouse]) {
    await phone.page.keyboard.press('C');
    await frames(phone.page, 3);
  }
  const byFinger = await state(finger.page), byMouse = await state(mouse.page);
  const drawn = byFinger.prediction.filter((v) => v !== null).length;
  assert.ok(drawn > 60, `the finger drew a prediction (${drawn} samples)`);
  assert.equal(byFinger.exerciseChecked, true);
  assert.deepEqual(byFinger.prediction, byMouse.prediction);
  assert.equal(byFinger.exerciseScore, byMouse.exerciseScore);
  assert.deepEqual(finger.problems, []);
  assert.deepEqual(mouse.problems, []);
  await finger.context.close();
  await mouse.context.close();
});

test('a tap on a row of the lesson picker opens that lesson', async () => {
  const phone = await openPhone('');
  const { touch, canvas, page } = phone;
  const before = await state(page);
  await page.keyboard.press('O');
  await frames(page, 3);
  // The rows fill the screen from the top under a title line; the middle of
  // the canvas is on one of them, whatever the text's magnification.
  await touch('touchStart', [{ id: 0, x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height / 2 }]);
  await frames(page, 3);
  await touch('touchEnd', []);
  await frames(page, 3);
  const after = await state(page);
  assert.notDeepEqual(after.funcF, before.funcF, 'a lesson opened: every lesson gives F its shape');
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});
