// Frame cost on a real GLUT window (640 x 480, under the DISPLAY given, e.g.
// Xvfb on Mesa): an empty frame (clear and swap), the start-up frame, and a
// full frame (all four spectra, full overlay, binocular layout). Each
// iteration composes a frame, swaps and waits for the renderer (glFinish),
// so the figures compare as ratios within one run.
//
// main opens the window and makes its context current before any benchmark
// runs; other files of this target register benchmarks that draw into it
// with their own AppState (deFault, then reshaped(s, 640, 480)).
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/frame.h"
#include "model/commands.h"
#include "model/state.h"
#include "bench/bench_window.h"

namespace {

// Fresh start-up state sized to the window.
AppState& startupState() {
  static AppState s;
  deFault(s);
  reshaped(s, 640, 480);
  return s;
}

void finishFrame() {
  glutSwapBuffers();
  glFinish();
}

void BM_frame_empty(benchmark::State& st) {
  for (auto _ : st) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    finishFrame();
  }
}
BENCHMARK(BM_frame_empty)->Unit(benchmark::kMicrosecond);

void BM_frame_default(benchmark::State& st) {
  AppState& s = startupState();
  for (auto _ : st) {
    composeFrame(s, frameResources());
    finishFrame();
  }
}
BENCHMARK(BM_frame_default)->Unit(benchmark::kMicrosecond);

void BM_frame_full(benchmark::State& st) {
  AppState& s = startupState();
  s.flags.drawfhat = s.flags.drawghat = s.flags.drawfghat = s.flags.drawfhatghat = 1;
  s.flags.msg = 1;
  s.flags.binoc = 1;
  for (auto _ : st) {
    composeFrame(s, frameResources());
    finishFrame();
  }
}
BENCHMARK(BM_frame_full)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!openBenchWindow("frame_bench")) {
    std::fprintf(stderr, "frame_bench: no DISPLAY; run it under an X server (Xvfb)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
