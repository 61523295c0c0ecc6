// Benchmark of the recompute that runs on every drag frame: the engine's
// computeAll against the direct term-by-term evaluation in the same run.
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"
#include "analysis/direct_analysis.h"
#include "theorems/theorem_table.h"

namespace {

// An asymmetric pair of shapes, so that no transform is trivially zero.
Analysis makeInput() {
  Analysis a{};
  initialShape(a, Curve::F, 1);
  initialShape(a, Curve::G, 2);
  return a;
}

void BM_computeAll(benchmark::State& state) {
  Analysis a = makeInput();
  computeAll(a);  // builds the kernel tables outside the timed loop
  for (auto _ : state) {
    computeAll(a);
    benchmark::DoNotOptimize(a);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_computeAll)->Unit(benchmark::kMicrosecond);

void BM_computeAll_direct(benchmark::State& state) {
  Analysis a = makeInput();
  for (auto _ : state) {
    direct::computeAll(a);
    benchmark::DoNotOptimize(a);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_computeAll_direct)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
