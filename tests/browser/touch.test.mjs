// Fingers on the page at a phone's size (390 x 844 CSS pixels, three device
// pixels to one) with real touch events (CDP Input.dispatchTouchEvent). One
// finger must reach the program as the mouse's left button does: the same
// presses, drags, taps and releases, also a drag that leaves the canvas,
// must leave the same program state as the same gestures with the mouse,
// during the gesture and after it. Two fingers must pinch the 3D view's
// zoom and never the page's scale or scroll; a second finger during a drag
// must let the button go; fingers landing together press nothing. No
// gesture may log a console error (Emscripten's own touch handling logged
// one for each touch event).
//
// Run by scripts/test (node --test tests/browser/) after scripts/web; the
// page's folder is VEXO_WEB_DIR (default build-web).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cubePixel, frames, layoutOf, openPhone, servePage, TIMING_FIELDS } from './page_lib.mjs';

servePage();

const state = (page) => page.evaluate(() => window.vexoState());

// A one-finger gesture as steps in canvas pixels: ['down', x, y], ['move',
// x, y], ['up'], and ['tap', x, y], a press and release at once (the
// finger lifted before its press has had time to reach the program). Each
// yields the promises of its events, then its kind.
function* withFinger({ page, touch, canvas }, steps) {
  for (const [kind, x, y] of steps) {
    const at = [{ id: 0, x: canvas.x + x, y: canvas.y + y }];
    if (kind === 'down') {
      yield touch('touchStart', at);
      yield page.waitForFunction(() => (window.vexoState().PAW & 1) === 1);  // the press reaches the program a moment later
    } else if (kind === 'move') {
      yield touch('touchMove', at);
    } else if (kind === 'tap') {
      yield touch('touchStart', at);
      yield touch('touchEnd', []);
    } else {
      yield touch('touchEnd', []);
    }
    yield kind;
  }
}

// The same gesture with the mouse's left button.
function* withMouse({ page, canvas }, steps) {
  for (const [kind, x, y] of steps) {
    if (kind !== 'up') yield page.mouse.move(canvas.x + x, canvas.y + y);
    if (kind === 'down' || kind === 'tap') yield page.mouse.down();
    if (kind === 'up' || kind === 'tap') yield page.mouse.up();
    yield kind;
  }
}

// The fields of dump a in which it differs from dump b, with both values,
// leaving out the frame timing.
function differingFields(a, b) {
  const shown = (v) => JSON.stringify(v).slice(0, 80);
  return Object.keys(b).filter((k) => !TIMING_FIELDS.includes(k) && JSON.stringify(a[k]) !== JSON.stringify(b[k]))
    .map((k) => `${k} ${shown(a[k])} vs ${shown(b[k])}`);
}

// Runs the gestures on the page with one way of input, a few frames after
// each step, and returns the states seen after each move (pressed) and
// after each gesture (released).
async function runGestures(phone, way, gestures) {
  const seen = [];
  for (const { name, steps } of gestures) {
    const sequence = way(phone, typeof steps === 'function' ? await steps(phone.page, await layoutOf(phone.page)) : steps);
    for (let step = sequence.next(); !step.done; step = sequence.next()) {
      if (typeof step.value !== 'string') {
        await step.value;
        continue;
      }
      await frames(phone.page, 3);
      if (step.value !== 'down') seen.push({ at: `${name}, after ${step.value}`, state: await state(phone.page) });
    }
  }
  return seen;
}

test('one finger presses, drags, taps and releases as the mouse does', async () => {
  const gestures = [
    { name: 'a drag in the 3D view', steps: (page, l) => {
      const y = Math.round(l.transform[1] + l.transform[3] / 2);
      return [['down', 100, y], ['move', 108, y - 6], ['move', 120, y - 15], ['up']];
    } },
    { name: 'a drag up from F\'s control point 5', steps: async (page) => {
      const [x, y] = (await cubePixel(page, (await state(page)).controlF[5])).map(Math.round);  // a mouse has whole pixels
      return [['down', x, y], ['move', x, y - 4], ['move', x + 1, y - 10], ['up']];
    } },
    { name: 'a press and release in the convolution panel', steps: (page, l) => [['down', 290, Math.round(l.convolution[1] + l.convolution[3] / 2)], ['up']] },
    { name: 'a tap in the slate', steps: (page, l) => [['tap', 300, Math.round(l.slate[1] + l.slate[3] / 2)]] },
    { name: 'a drag that leaves the canvas over the bar', steps: [['down', 250, 40], ['move', 250, 20], ['move', 252, -15], ['up']] },
  ];
  // The control strip hidden (_) on both: a finger's strip is larger than a
  // mouse's, which would move the panels between the two pages.
  const finger = await openPhone('?keys=_');
  const mouse = await openPhone('?keys=_');
  const byFinger = await runGestures(finger, withFinger, gestures);
  const byMouse = await runGestures(mouse, withMouse, gestures);

  assert.equal(byFinger.length, byMouse.length);
  for (let i = 0; i < byFinger.length; ++i)
    assert.deepEqual(differingFields(byFinger[i].state, byMouse[i].state), [], byFinger[i].at);
  // The program saw the finger: pressed while moving, where it moved, and
  // released where it last was over the canvas, in the drawing buffer's
  // pixels (three to a CSS pixel).
  const l = await layoutOf(finger.page), y3d = Math.round(l.transform[1] + l.transform[3] / 2);
  const pressed = byFinger.findLast((s) => s.at === 'a drag in the 3D view, after move').state;
  assert.deepEqual([pressed.PAW, pressed.XX, pressed.YY], [1, 360, 3 * (y3d - 15)]);
  const left = byFinger.at(-1).state;
  assert.deepEqual([left.PAW, left.XX, left.YY], [0, 750, 60]);
  assert.deepEqual(finger.problems, []);
  assert.deepEqual(mouse.problems, []);
  await finger.context.close();
  await mouse.context.close();
});

// What a finger does on the phone, checked by its effect: it drags a cube
// up, scrubs the slide in the convolution panel, and shifts G by dragging
// one of G's cubes sideways (whole samples, as far as the finger went).
test('a finger drags a cube, scrubs the slide and shifts G', async () => {
  const phone = await openPhone();
  const { page } = phone;
  const run = async (steps) => {
    for (const step of withFinger(phone, steps)) {
      if (typeof step === 'string') await frames(page, 3);
      else await step;
    }
  };
  const s0 = await state(page);
  const [fx, fy] = await cubePixel(page, s0.controlF[5]);
  await run([['down', fx, fy], ['move', fx, fy - 5], ['move', fx, fy - 10], ['up']]);
  const s1 = await state(page);
  // torq a pixel of the drawing buffer: 10 CSS pixels are 30 of them
  assert.ok(Math.abs(s1.controlF[5][0] - s0.controlF[5][0] - 30 * s0.torq) < 1e-6,
    `F's control point 5 rose by 30 x torq (${s1.controlF[5][0] - s0.controlF[5][0]})`);
  assert.equal(s1.dragmode, 0, 'the lift let the cube go');

  const panel = (await layoutOf(page)).convolution, py = panel[1] + panel[3] / 2;
  await run([['down', 150, py], ['move', 180, py], ['move', 210, py], ['up']]);
  const s2 = await state(page);
  assert.notEqual(s2.slideT, s1.slideT, 'the drag in the panel moved the slide');
  assert.ok(s2.slideT > 0 && s2.slideT < 8, `t within the axis (${s2.slideT})`);
  assert.ok(Math.abs(s2.slideT * 30 - Math.round(s2.slideT * 30)) < 1e-9, `a finger leaves t on a sample (${s2.slideT})`);

  const [gx, gy] = await cubePixel(page, s2.controlG[6]);
  const [gx9] = await cubePixel(page, s2.controlG[9]);
  const pixelsPerUnit = (gx9 - gx) / (s2.controlG[9][1] - s2.controlG[6][1]);  // of tau
  await run([['down', gx, gy], ['move', gx + 10, gy], ['move', gx + 20, gy], ['up']]);
  const s3 = await state(page);
  assert.equal(s3.shiftG, Math.round(20 / pixelsPerUnit * 30), 'G moved by the finger\'s travel in whole samples');
  assert.deepEqual(s3.controlG.map((p) => p[0]), s2.controlG.map((p) => p[0]), 'no cube of G moved up or down');
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

// Fingers as touch points in page pixels, from [id, x, y] in canvas pixels.
const points = (canvas, fingers) => fingers.map(([id, x, y]) => ({ id, x: canvas.x + x, y: canvas.y + y }));

// Moves two fingers on the horizontal line y apart from span0 to span1
// pixels about x, a frame for each of the steps.
async function pinch({ page, touch, canvas }, x, y, span0, span1, steps = 8) {
  for (let i = 1; i <= steps; ++i) {
    const half = (span0 + (span1 - span0) * i / steps) / 2;
    await touch('touchMove', points(canvas, [[0, x - half, y], [1, x + half, y]]));
    await frames(page, 1);
  }
}

const pageScale = (page) => page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY]);

test('two fingers pinch the 3D view\'s zoom, not the page, and press nothing', async () => {
  const phone = await openPhone();
  const { page, touch, canvas } = phone;
  const start = await state(page);
  await touch('touchStart', points(canvas, [[0, 145, 400], [1, 245, 400]]));  // together: a pinch from the start
  await frames(page, 3);
  await pinch(phone, 195, 400, 100, 200);
  await frames(page, 3);
  const spread = await state(page);
  assert.ok(Math.abs(spread.zoom - start.zoom / 2) < 1e-9, `twice the span, half the zoom: ${start.zoom} to ${spread.zoom}`);
  assert.deepEqual(await pageScale(page), [1, 0, 0], 'the page keeps its scale and scroll');

  await pinch(phone, 195, 400, 200, 50);
  await touch('touchEnd', points(canvas, [[0, 170, 400]]));  // one finger lifted
  await touch('touchMove', points(canvas, [[0, 120, 450]]));  // the other moves on: neither a zoom nor a drag
  await frames(page, 3);
  await touch('touchEnd', []);
  await frames(page, 3);
  const pinched = await state(page);
  assert.ok(Math.abs(pinched.zoom - start.zoom * 2) < 1e-9, `a quarter of that span, four times the zoom: ${pinched.zoom}`);
  assert.deepEqual(await pageScale(page), [1, 0, 0]);
  assert.deepEqual(differingFields(pinched, start).filter((d) => !d.startsWith('zoom ')), [],
                   'nothing but the zoom changed: no press, no pointer move reached the program');
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});

test('a second finger during a drag lets the button go where the first finger was', async () => {
  const phone = await openPhone();
  const { page, touch, canvas } = phone;
  const start = await state(page);
  await touch('touchStart', points(canvas, [[0, 100, 500]]));
  await page.waitForFunction(() => (window.vexoState().PAW & 1) === 1);
  await touch('touchMove', points(canvas, [[0, 110, 490]]));
  await frames(page, 3);
  await touch('touchStart', points(canvas, [[0, 110, 490], [1, 210, 490]]));
  await frames(page, 3);
  const released = await state(page);
  assert.deepEqual([released.PAW, released.XX, released.YY], [0, 330, 1470], 'released at the first finger\'s last position');

  await pinch(phone, 160, 490, 100, 50, 4);  // both fingers move: a zoom, not a drag
  await touch('touchEnd', []);
  await frames(page, 3);
  const after = await state(page);
  assert.ok(Math.abs(after.zoom - start.zoom * 2) < 1e-9, `half the span, twice the zoom: ${after.zoom}`);
  assert.deepEqual([after.PAW, after.XX, after.YY], [0, 330, 1470], 'the program\'s pointer stayed where the drag ended');

  await touch('touchStart', points(canvas, [[0, 150, 520]]));  // and the next finger presses again
  await page.waitForFunction(() => (window.vexoState().PAW & 1) === 1);
  await touch('touchEnd', []);
  await frames(page, 3);
  const again = await state(page);
  assert.deepEqual([again.PAW, again.XX, again.YY], [0, 450, 1560]);  // three device pixels to a CSS pixel
  assert.deepEqual(await pageScale(page), [1, 0, 0]);
  assert.deepEqual(phone.problems, []);
  await phone.context.close();
});
