// Benchmarks of the star field: parsing a generated catalogue of a million
// stars (throughput in stars per second), and the cost the built-in sky adds
// to a frame: a cleared 640 x 480 frame with and without drawstars, in the
// same run (needs an X display; skipped without one).
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "stars/opengl_stars.h"

#include <GL/freeglut.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kStars = 1000000;

// A catalogue of kStars random records, a group header every 10000 stars
// and 100 records per line.
std::string generatedCatalogue() {
  std::string text;
  text.reserve(kStars * 4 + kStars / 100 + kStars / 10000 * 4);
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kStars; ++i) {
    if (i % 10000 == 0) text += {'!', char('$' + next() % 48), char('$' + next() % 8), '\n'};
    for (int k = 0; k < 4; ++k) text += char('$' + (next() >> 8) % 91);
    if (i % 100 == 99) text += '\n';
  }
  return text;
}

void BM_parse_catalogue(benchmark::State& state) {
  const std::string text = generatedCatalogue();
  for (auto _ : state) {
    StarCatalogue c = parseCatalogue(text);
    benchmark::DoNotOptimize(c.starpos.get());
  }
  state.SetItemsProcessed(state.iterations() * kStars);  // items/s = stars per second
}
BENCHMARK(BM_parse_catalogue)->Unit(benchmark::kMillisecond);

// Opens one 640 x 480 window with the program's perspective; false without a display.
bool frameWindow() {
  static bool ready = false;
  if (!ready) {
    if (!openBenchWindow("stars_bench")) return false;
    ready = true;
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.01 * 640 / 480, 0.01 * 640 / 480, -0.01, 0.01, 0.02, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  return true;
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

StarField stars_;  // the built-in sky, loaded by the first frame

void frame(benchmark::State& state, bool sky) {
  if (!frameWindow()) {
    state.SkipWithError("no X display");
    return;
  }
  unsetenv("NOSTARS");
  if (sky) drawstars(stars_, kIdentity);  // loads the built-in catalogue outside the timed loop
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sky) drawstars(stars_, kIdentity);
    glFinish();
  }
}

void BM_frame_cleared(benchmark::State& state) { frame(state, false); }
void BM_frame_builtin_sky(benchmark::State& state) { frame(state, true); }
BENCHMARK(BM_frame_cleared)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_builtin_sky)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
