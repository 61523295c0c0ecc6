// Frame cost of the browser build in headless Chromium (SwiftShader WebGL),
// beside the desktop frame_bench of the same run (Mesa under the X display
// given). The page's vexo_bench_frame (bench/browser_frame_bench.cpp)
// composes frames into a canvas of each size and waits for each to be
// drawn, as frame_bench does: the start-up frame ("default") and all four
// spectra, the full overlay and the binocular layout ("full").
//
// Usage: node bench/browser_bench.mjs BUILD_WEB_DIR FRAME_BENCH [FRAMES]
// (scripts/web --bench builds both and runs this).
import { execFileSync } from 'node:child_process';

import { launchChromium } from '../web/chromium.mjs';
import { serve } from '../web/serve.mjs';

const [webDir, frameBench, framesArg] = process.argv.slice(2);
if (!webDir || !frameBench) {
  console.error('usage: node bench/browser_bench.mjs BUILD_WEB_DIR FRAME_BENCH [FRAMES]');
  process.exit(2);
}
const frames = Number(framesArg ?? 300);
const sizes = [[640, 480], [1280, 720]];
const kinds = [['default', 0], ['full', 1]];

// Desktop: frame_bench's two matching benchmarks, in milliseconds per frame.
const desktop = {};
const report = JSON.parse(execFileSync(frameBench, ['--benchmark_filter=BM_frame_(default|full)$',
                                                    '--benchmark_format=json'], { encoding: 'utf8' }));
for (const b of report.benchmarks) {
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  desktop[b.name.replace('BM_frame_', '')] = b.real_time * scale;
}

// Browser: a page per size, its canvas exactly that size below the page's bar.
const server = await serve(webDir);
const browser = await launchChromium();
const web = {};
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
    for (const [kind, full] of kinds)
      web[`${w}x${h} ${kind}`] = await page.evaluate(([cw, ch, f, n]) => Module._vexo_bench_frame(cw, ch, f, n),
                                                     [w, h, full, frames]);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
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
