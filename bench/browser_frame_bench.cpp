// Frame cost in the browser (linked into the browser build only): the
// page's counterpart of frame_bench. The same two frames as frame_bench's
// BM_frame_default and BM_frame_full, composed with an AppState of their
// own into the page's canvas and each waited for, so the figures stand
// beside frame_bench's; each also with the control strip, for its cost.
// Chromium's WebGL finish returns before the frame is drawn, so the wait
// is a one-pixel read-back, which cannot. scripts/web --bench drives it
// in headless Chromium through bench/browser_bench.mjs.
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include "app/frame.h"
#include "model/commands.h"
#include "model/state.h"

extern "C" {

// Mean milliseconds per frame over `frames` frames at width x height (the
// canvas should have that size: vexo_reshape), after ten unmeasured ones.
// full 0: the start-up frame; 1: all four spectra, the full overlay and the
// binocular layout. strip 1: with the control strip along the bottom.
EMSCRIPTEN_KEEPALIVE double vexo_bench_frame(int width, int height, int full, int strip, int frames) {
  static AppState s;
  static FrameResources resources;
  deFault(s);
  reshaped(s, width, height);
  s.input.controlStrip = strip != 0;
  if (full != 0) {
    s.flags.drawfhat = s.flags.drawghat = s.flags.drawfghat = s.flags.drawfhatghat = 1;
    s.flags.msg = 1;
    s.flags.binoc = 1;
  }
  const auto frame = [] {
    composeFrame(s, resources);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits until the frame is drawn
  };
  for (int i = 0; i < 10; ++i) frame();
  const double start = emscripten_get_now();
  for (int i = 0; i < frames; ++i) frame();
  return frames > 0 ? (emscripten_get_now() - start) / frames : 0;
}

}  // extern "C"
