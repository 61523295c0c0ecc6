// Frame cost of the browser build in headless Chromium (SwiftShader WebGL),
// beside the desktop frame_bench of the same run (Mesa under the X display
// given). The page's vexo_bench_frame (bench/browser_frame_bench.cpp)
// composes frames into a canvas of each size and waits for each to be
// drawn, as frame_bench does: the start-up frame ("default"), all four
// spectra, the full overlay and the binocular layout ("full"), and that
// frame again with the control strip ("full strip"): the strip's cost is
// the ratio of the two, beside frame_bench's at 1920 x 1080.
//
// Then the start: a page loaded afresh (a new browser context, nothing
// cached) until its loading note goes, which is when its first frame is on
// the screen, and the same page reloaded, beside the desktop program
// started until it has drawn a frame, saved it and ended (vexoskel
// --frames 1 --snapshot); medians of five each.
//
// Usage: node bench/browser_bench.mjs BUILD_WEB_DIR FRAME_BENCH [FRAMES]
// (scripts/web --bench builds both and runs this). The desktop program is
// the one of FRAME_BENCH's build: BUILD/app/vexoskel beside BUILD/bench/.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium } from '../web/chromium.mjs';
import { serve } from '../web/serve.mjs';

const [webDir, frameBench, framesArg] = process.argv.slice(2);
if (!webDir || !frameBench) {
  console.error('usage: node bench/browser_bench.mjs BUILD_WEB_DIR FRAME_BENCH [FRAMES]');
  process.exit(2);
}
const frames = Number(framesArg ?? 300);
const sizes = [[640, 480], [1280, 720]];
const kinds = [['default', 0, 0], ['full', 1, 0], ['full strip', 1, 1]];
const starts = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Desktop: frame_bench's two matching benchmarks, in milliseconds per frame.
const desktop = {};
const report = JSON.parse(execFileSync(frameBench, [
  '--benchmark_filter=BM_frame_(default|full|slide_with_strip|slide_without_strip)$', '--benchmark_format=json',
], { encoding: 'utf8' }));
for (const b of report.benchmarks) {
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  desktop[b.name.replace('BM_frame_', '')] = b.real_time * scale;
}

// Browser: a page per size, its canvas exactly that size below the page's bar.
const server = await serve(webDir);
const browser = await launchChromium();
const web = {};
const pageStarts = [], pageReloads = [], blankStarts = [];
const version = browser.version();
let renderer = '';
try {
  for (const [w, h] of sizes) {
    const page = await browser.newPage({ viewport: { width: w, height: h } });
    await page.goto(server.url);
    const bar = await page.evaluate(() => document.querySelector('header').getBoundingClientRect().height);
    await page.setViewportSize({ width: w, height: h + Math.ceil(bar) });
    await page.evaluate(() => window.vexoReady);
    await page.waitForFunction(([cw, ch]) => {
      const s = window.vexoState();
      return s.xwide === cw && s.yhigh === ch;
    }, [w, h]);
    renderer ||= await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
    });
    for (const [kind, full, strip] of kinds)
      web[`${w}x${h} ${kind}`] = await page.evaluate(
        ([cw, ch, f, st, n]) => Module._vexo_bench_frame(cw, ch, f, st, n), [w, h, full, strip, frames]);
    await page.close();
  }
  // The start: each load in a context of its own, so nothing is cached.
  for (let i = 0; i < starts; ++i) {
    const context = await browser.newContext({ viewport: { width: 640, height: 520 } });
    await context.addInitScript(() => {
      new MutationObserver((_, watch) => {
        const note = document.getElementById('loading');
        if (note && note.hidden) {
          window.vexoFirstFrame = performance.now();  // since the navigation began
          watch.disconnect();
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
    });
    const page = await context.newPage();
    for (const times of [pageStarts, pageReloads]) {  // the first visit, then a reload (its copy of the files)
      if (times === pageStarts) await page.goto(server.url);
      else await page.reload();
      await page.waitForFunction(() => window.vexoFirstFrame !== undefined, null, { timeout: 60000 });
      times.push(await page.evaluate(() => window.vexoFirstFrame));
      if (times === pageStarts) await page.evaluate(() => navigator.serviceWorker?.ready);
    }
    await context.close();
  }
  // The browser's own floor: a page that only makes a WebGL canvas of the
  // same size, clears it and waits for it to be on the screen the same way.
  for (let i = 0; i < starts; ++i) {
    const context = await browser.newContext({ viewport: { width: 640, height: 520 } });
    await context.route('**/blank-webgl.html', (route) => route.fulfill({
      contentType: 'text/html',
      body: `<canvas width="640" height="480"></canvas><script>
        const gl = document.querySelector('canvas').getContext('webgl');
        gl.clearColor(0, 0, 0.2, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        requestAnimationFrame(() => requestAnimationFrame(() => { window.vexoFirstFrame = performance.now(); }));
      </script>`,
    }));
    const page = await context.newPage();
    await page.goto(new URL('blank-webgl.html', server.url).href);
    await page.waitForFunction(() => window.vexoFirstFrame !== undefined, null, { timeout: 60000 });
    blankStarts.push(await page.evaluate(() => window.vexoFirstFrame));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

// The desktop start: spawn to exit, the window opened and one frame drawn and saved.
const program = path.join(path.dirname(path.resolve(frameBench)), '..', 'app', 'vexoskel');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vexo-start-'));
const nativeStarts = [];
try {
  for (let i = 0; i < starts; ++i) {
    const t0 = performance.now();
    execFileSync(program, ['--frames', '1', '--snapshot', path.join(scratch, 'start.png')], { stdio: 'ignore' });
    nativeStarts.push(performance.now() - t0);
  }
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}

const fmt = (v) => (v === undefined ? '—' : v.toFixed(2)).padStart(9);
console.log(`Frame time in ms, each frame composed and waited for (browser: mean of ${frames} frames after 10)`);
console.log(`browser: Chromium ${version}, WebGL on ${renderer}`);
console.log('                     desktop   browser');
for (const [w, h] of sizes)
  for (const [kind] of kinds) {
    const here = w === 640 && h === 480 ? desktop[kind] : undefined;  // frame_bench draws 640 x 480 only
    console.log(`${`${w}x${h} ${kind}`.padEnd(18)} ${fmt(here)} ${fmt(web[`${w}x${h} ${kind}`])}`);
  }
const ratio = (a, b) => (a / b).toFixed(2);
console.log('\nThe control strip\'s cost (a frame with it over one without):');
console.log(`  desktop 1920x1080 slide frame: ${ratio(desktop.slide_with_strip, desktop.slide_without_strip)}`);
for (const [w, h] of sizes)
  console.log(`  browser ${w}x${h} full frame: ${ratio(web[`${w}x${h} full strip`], web[`${w}x${h} full`])}`);
console.log(`\nStart to first frame in ms, medians of ${starts}:`);
console.log(`  desktop (vexoskel --frames 1 --snapshot): ${median(nativeStarts).toFixed(0)}` +
            `  [${nativeStarts.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  page loaded afresh until its loading note goes: ${median(pageStarts).toFixed(0)}` +
            `  [${pageStarts.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  the same page reloaded (its files from the service worker's copy): ${median(pageReloads).toFixed(0)}` +
            `  [${pageReloads.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  a blank WebGL page in the same browser, for its floor: ${median(blankStarts).toFixed(0)}` +
            `  [${blankStarts.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  page / desktop: ${ratio(median(pageStarts), median(nativeStarts))} first visit, ` +
            `${ratio(median(pageReloads), median(nativeStarts))} reloaded`);
