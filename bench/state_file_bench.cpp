// Benchmark of reading a saved state whose ignored field is an array of n
// empty objects, n = 25k .. 200k: reading must cost time linear in n (the
// fitted complexity is printed; 200k should cost no more than 10 times 25k).
#include <benchmark/benchmark.h>

#include "formats/state_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void BM_read_state_of_empty_objects(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::string text = R"({"format": 1, "ignored": [)";
  for (std::size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
  text += "]}\n";
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vexoskel-bench-" + std::to_string(getpid()) + ".json");
  std::ofstream(path, std::ios::binary) << text;
  for (auto _ : state) {
    StatePatch p;
    std::string error;
    if (!readStateFile(path.string(), p, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(p);
  }
  std::filesystem::remove(path);
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_read_state_of_empty_objects)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
