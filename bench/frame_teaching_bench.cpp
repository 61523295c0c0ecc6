// Frame cost of the teaching layers: a frame with shadows, the rings of
// F^.G^ on (F*G)^ and the labels, against the same frame without them (the
// four spectra as plain lines, no shadows, no labels; the overlay and the
// slide are drawn in both). Both show all four spectra, the full overlay
// and the slide half-way; once with the star field and once without it, the
// case in which the layers weigh most; and the integrand in the slate on
// and off. Registers into frame_bench, whose main opens the window.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>

#include "app/frame.h"
#include "bench/bench_window.h"
#include "model/commands.h"
#include "model/curves.h"
#include "overlay/messages.h"
#include "plot/layout.h"
#include "plot/transform_view.h"

namespace {

AppState& teachingState(bool stars) {
  static AppState s;
  deFault(s);
  reshaped(s, 640, 480);
  s.flags.stars = stars ? 1 : 0;
  s.flags.drawfhat = s.flags.drawghat = s.flags.drawfghat = s.flags.drawfhatghat = 1;
  setSlidePosition(s, 4);
  return s;
}

void finishFrame() {
  glutSwapBuffers();
  glFinish();
}

// The same frame without the layers: composed with F^.G^, the shadows and
// the overlay (with its labels) off, then F^.G^ drawn as the plain line it
// is when shown alone, under the transform view's matrices, and the overlay
// drawn as composeFrame draws it.
void plainFrame(AppState& s) {
  AppState plain = s;
  plain.flags.drawfhatghat = 0;
  plain.flags.shadows = 0;
  plain.flags.msg = 0;
  FrameResources& r = frameResources();
  composeFrame(plain, r);
  const FrameLayout lay = frameLayout(640, 480, 0, s.view);
  const ViewBox box = transformBox(s.view, lay.asp);
  glViewport(0, 0, 640, 480);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(box.left, box.right, box.bottom, box.top, box.nearVal, box.farVal);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(s.mats.aff);
  const Rgb c = inkColour(kSpectra[kSpecFhatGhat].ink, PaletteMode{});
  draw3DArray(s.an.funcFhatGhat, kSamples, s.scale3d, c.r, c.g, c.b);
  messages(s, r.font, speedometer(s.meter, deltat(s.timing, 0)));
}

void BM_frame_teaching_layers(benchmark::State& st) {
  AppState& s = teachingState(st.range(0) != 0);
  s.flags.shadows = 1;
  for (auto _ : st) {
    composeFrame(s, frameResources());
    finishFrame();
  }
}
BENCHMARK(BM_frame_teaching_layers)->Arg(1)->Arg(0)->ArgName("stars")->Unit(benchmark::kMicrosecond);

void BM_frame_teaching_plain(benchmark::State& st) {
  AppState& s = teachingState(st.range(0) != 0);
  for (auto _ : st) {
    plainFrame(s);
    finishFrame();
  }
}
BENCHMARK(BM_frame_teaching_plain)->Arg(1)->Arg(0)->ArgName("stars")->Unit(benchmark::kMicrosecond);

// The integrand in the slate (key y) on and off, without stars, on an F
// that changes sign at every sample, so the shading has a crossing
// between every two points: the most the curve and its two shades draw.
void BM_frame_integrand(benchmark::State& st) {
  AppState& s = teachingState(false);
  beginStroke(s, Curve::F);
  for (int k = 0; k < kSamples; ++k) strokePoint(s, -2 + k / 30.0, k % 2 ? 1.0 : -1.0);
  endStroke(s);
  s.flags.drawintegrand = static_cast<int>(st.range(0));
  for (auto _ : st) {
    composeFrame(s, frameResources());
    finishFrame();
  }
}
BENCHMARK(BM_frame_integrand)->Arg(1)->Arg(0)->ArgName("integrand")->Unit(benchmark::kMicrosecond);

}  // namespace
