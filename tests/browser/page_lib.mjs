// What the page's tests share: the page served and Chromium running for a
// test file, waiting for frames, where a control cube is drawn, and the
// dump fields that depend on the clock.
//
// Usage: import { browser, server, servePage, frames } from './page_lib.mjs';
//        servePage();  // at the test file's top level
//        test('...', async () => { const page = await browser.newPage(); await page.goto(server.url); ... });
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from '../../web/chromium.mjs';
import { serve } from '../../web/serve.mjs';

// The source tree, and the page's folder: VEXO_WEB_DIR (default build-web).
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(root, process.env.VEXO_WEB_DIR ?? 'build-web');

// The page's server and the browser, set before the test file's first test.
export let server, browser;

// Serves the page's folder on 127.0.0.1 and launches headless Chromium
// before the test file's tests; both end after them.
export function servePage() {
  before(async () => {
    server = await serve(webDir);
    browser = welcomedBrowser(await launchChromium());
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

// The pages of the tests open as for a user welcomed before: every context
// the browser makes starts with the page's localStorage saying the welcome
// card was dismissed, so it takes no test's first key or tap.
// browser.unwelcomedContext(options) makes a context without it, as a
// first visit has (welcome.test.mjs).
export const WELCOME_KEY = 'vexoskel.welcomed';
function welcomedBrowser(b) {
  const plainContext = b.newContext.bind(b);
  b.unwelcomedContext = plainContext;
  b.newContext = async (options) => {
    const context = await plainContext(options);
    await context.addInitScript((key) => {
      try { localStorage.setItem(key, '1'); } catch { /* a page without storage shows the card */ }
    }, WELCOME_KEY);
    return context;
  };
  b.newPage = async (options) => {  // as Playwright's: a context of its own, closed with the page
    const context = await b.newContext(options);
    const page = await context.newPage();
    page.on('close', () => context.close().catch(() => {}));
    return page;
  };
  return b;
}

// Waits for n animation frames (the program draws one per frame).
export function frames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
}

// Where control point p ([value, abscissa], as the dump lists them) of a
// function is drawn, in CSS pixels from the canvas's top left, as the
// program's own matrices place it (window.vexoSlatePixel), whatever the
// window's layout.
export function cubePixel(page, p) {
  return page.evaluate(([tau, value]) => window.vexoSlatePixel(tau, value), [p[1], p[0]]);
}

// The panels' boxes in CSS pixels: { slate, convolution, transform } as
// [x, y, width, height] from the canvas's top left, band, the lesson's
// caption bar's box (caption, of height 0 with no lesson), stacked.
export function layoutOf(page) {
  return page.evaluate(() => window.vexoLayout());
}

// Dump fields of the frame timing and the frame-rate meter: two runs of the
// same input differ in them.
export const TIMING_FIELDS = ['smoothrate', 'sum', 'weight', 'lastdeltat', 'lnow', 'lthen', 'netdt', 'rate', 'ii'];

// The page on a phone with a touch screen (390 x 844 CSS pixels, three
// device pixels to one), once the program runs, at the address `query`
// adds: problems collects console errors and page errors; touch(type,
// points) sends one touch event, points being every finger on the screen as
// { id, x, y } in CSS pixels of the page; canvas is the canvas's box.
export async function openPhone(query = '') {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, deviceScaleFactor: 3 });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(server.url + query);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 10);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const canvas = await page.locator('#canvas').boundingBox();
  return { page, context, problems, touch, canvas };
}
