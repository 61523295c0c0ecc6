// What the page's tests share: waiting for frames, where a control cube is
// drawn, and the dump fields that depend on the clock.
//
// Usage: import { frames, cubePixel, TIMING_FIELDS } from './page_lib.mjs';

// Waits for n animation frames (the program draws one per frame).
export function frames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
}

// Where control point p of a function is drawn, in canvas pixels from the
// top left: the slate square (-10..10, yhigh / 3 pixels a side) centred in
// the top-right quarter, abscissa -2..6 and the value range of both
// developments (widened to 0) mapped onto it.
export function cubePixel(s, p) {
  const values = [...s.pickF, ...s.pickG].map((v) => v[0]);
  const miny = Math.min(0, ...values), maxy = Math.max(0, ...values);
  const sx = -10 + 20 * (p[1] + 2) / 8, sy = -10 + 20 * (p[0] - miny) / (maxy - miny);
  const perUnit = s.yhigh / 60;
  return [s.xwide * 0.75 + sx * perUnit, s.yhigh * 0.25 - sy * perUnit];
}

// Dump fields of the frame timing and the frame-rate meter: two runs of the
// same input differ in them.
export const TIMING_FIELDS = ['smoothrate', 'sum', 'weight', 'lastdeltat', 'lnow', 'lthen', 'netdt', 'rate', 'ii'];
