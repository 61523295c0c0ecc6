// Frame cost of the axes' ticks and numbers at slide size: a 1920 x 1080
// offscreen frame with the full picture (the four spectra on their fine
// grid, shadows, the full overlay with its labels, the axes with their
// tick marks and numbers) against the same frame with only the axes
// drawn, as plain lines, and no marks or numbers. Registers into
// frame_bench, whose main opens the window; report the ratio of the two
// (the target is at most 2). The same slide-size frame with the control
// strip over it and without: the strip's cost (target: at most 1.10).
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include <memory>
#include <string>

#include "app/frame.h"
#include "app/offscreen.h"
#include "bench/bench_window.h"
#include "model/commands.h"
#include "model/flags.h"
#include "model/state.h"
#include "plot/transform_view.h"
#include "plot/view3d.h"

namespace {

constexpr int kW = 1920, kH = 1080;

AppState& slideState() {
  static AppState s;
  deFault(s);
  reshaped(s, 640, 480);
  s.flags.drawfhat = s.flags.drawghat = s.flags.drawfghat = s.flags.drawfhatghat = 1;
  s.flags.shadows = 1;
  s.flags.msg = 1;
  setSlidePosition(s, 4);
  s.input.controlStrip = false;
  return s;
}

// The target, made once; the overlay's glyphs are prepared on the window
// by a frame there first.
OffscreenTarget* target(AppState& s) {
  static std::unique_ptr<OffscreenTarget> t;
  if (!t) {
    composeFrame(s, frameResources());
    t = std::make_unique<OffscreenTarget>();
    std::string error;
    if (!t->create(kW, kH, &error)) t.reset();
  }
  return t.get();
}

void BM_frame_axes_ticks(benchmark::State& st) {
  AppState& s = slideState();
  OffscreenTarget* t = target(s);
  if (!t) {
    st.SkipWithError("no 1920 x 1080 offscreen target");
    return;
  }
  for (auto _ : st) {
    OffscreenFrame f(s, *t);
    composeFrame(s, frameResources());
    glFinish();
  }
}
BENCHMARK(BM_frame_axes_ticks)->Unit(benchmark::kMicrosecond);

// The same frame with the axes switched off (no marks, no numbers, no
// axis names), then the 3D view's three axes drawn as plain lines under its
// matrices.
void BM_frame_axes_plain(benchmark::State& st) {
  AppState& s = slideState();
  OffscreenTarget* t = target(s);
  if (!t) {
    st.SkipWithError("no 1920 x 1080 offscreen target");
    return;
  }
  s.flags.drawcoord = s.flags.drawcoordtopright = 0;
  const View3D view = monoView(s.view, s.mats.aff, kW, kH);
  for (auto _ : st) {
    OffscreenFrame f(s, *t);
    composeFrame(s, frameResources());
    glViewport(0, 0, kW, kH);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(view.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.modelview.data());
    drawCoordAxis(paletteMode(s.flags));
    glFinish();
  }
}
BENCHMARK(BM_frame_axes_plain)->Unit(benchmark::kMicrosecond);

void stripFrames(benchmark::State& st, bool strip) {
  AppState& s = slideState();
  OffscreenTarget* t = target(s);
  if (!t) {
    st.SkipWithError("no 1920 x 1080 offscreen target");
    return;
  }
  s.input.controlStrip = strip;
  for (auto _ : st) {
    OffscreenFrame f(s, *t);
    composeFrame(s, frameResources());
    glFinish();
  }
}

void BM_frame_slide_with_strip(benchmark::State& st) { stripFrames(st, true); }
BENCHMARK(BM_frame_slide_with_strip)->Unit(benchmark::kMicrosecond);

void BM_frame_slide_without_strip(benchmark::State& st) { stripFrames(st, false); }
BENCHMARK(BM_frame_slide_without_strip)->Unit(benchmark::kMicrosecond);

}  // namespace
