// Frame cost while editing in the slate: a hovering frame (cubes shown,
// pointer over F's control point 5, drag mode off) against a drag frame (the
// same point held, the pointer moving one pixel per frame, so every frame
// rebuilds F's development and reruns the whole analysis), and a drawing
// frame (draw mode, a stroke across G's part with four pointer events per
// frame, as a hand gives 200 a second at 50 frames a second: the analysis
// runs once per frame, not once per event). Registers into frame_bench,
// whose main opens the window.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include "app/frame.h"
#include "bench/bench_window.h"
#include "model/commands.h"
#include "model/state.h"
#include "input/navigation.h"

namespace {

// F's control point 5 of the default shapes, in window pixels of the
// 640 x 480 window: slate (-6, 10).
constexpr int kCubeX = 432;
constexpr int kCubeY = 40;

// Start-up state with the cubes shown and the pointer on the cube.
AppState& hoverState() {
  static AppState s;
  deFault(s);
  reshaped(s, 640, 480);
  s.flags.drawcontrol = 1;
  mousemoved(s, kCubeX, kCubeY);
  return s;
}

void frame(AppState& s) {
  composeFrame(s, frameResources());
  glutSwapBuffers();
  glFinish();
}

void BM_frame_hover(benchmark::State& st) {
  AppState& s = hoverState();
  frame(s);
  if (s.pick.pickedcube[0] != 1 || s.pick.pickedcube[1] != 5) {
    st.SkipWithError("the pointer is not over the cube");
    return;
  }
  for (auto _ : st) frame(s);
}
BENCHMARK(BM_frame_hover)->Unit(benchmark::kMicrosecond);

void BM_frame_drag(benchmark::State& st) {
  AppState& s = hoverState();
  frame(s);  // hover once to pick the cube
  if (s.pick.pickedcube[0] != 1 || s.pick.pickedcube[1] != 5) {
    st.SkipWithError("the pointer is not over the cube");
    return;
  }
  GestureState gestures;
  pointerButton(s, gestures, kLeftButton, kButtonDown, kCubeX, kCubeY, 0);  // a click grabs
  pointerButton(s, gestures, kLeftButton, kButtonUp, kCubeX, kCubeY, 0);
  const double start = s.ctl.controlF[5].value;
  mousemoved(s, kCubeX, kCubeY - 1);
  frame(s);
  if (s.ctl.controlF[5].value == start) {
    st.SkipWithError("the drag edited nothing");
    return;
  }
  int y = kCubeY - 1;
  for (auto _ : st) {
    y = (y == kCubeY) ? kCubeY - 1 : kCubeY;  // one pixel down, then back up
    mousemoved(s, kCubeX, y);
    frame(s);
  }
}
BENCHMARK(BM_frame_drag)->Unit(benchmark::kMicrosecond);

void BM_frame_stroke(benchmark::State& st) {
  AppState& s = hoverState();
  s.flags.drawmode = 1;
  frame(s);
  GestureState gestures;
  // G's part of the slate in the 640 x 480 window: x 480 .. 560 (tau 2 .. 6),
  // values 0 .. 1 at y 200 .. 40.
  pointerButton(s, gestures, kLeftButton, kButtonDown, 500, 120, 0);
  int step = 0;
  for (auto _ : st) {
    for (int e = 0; e < 4; ++e, ++step) {
      const int x = 485 + (step * 7) % 70;  // sweeps across G's part and starts again
      const int y = 80 + (step * 13) % 100;
      pointerMotion(s, gestures, x, y);
    }
    frame(s);
  }
  if (s.stroke.analysisStale) st.SkipWithError("the frame left the stroke's analysis stale");
  pointerButton(s, gestures, kLeftButton, kButtonUp, 500, 120, 0);
}
BENCHMARK(BM_frame_stroke)->Unit(benchmark::kMicrosecond);

}  // namespace
