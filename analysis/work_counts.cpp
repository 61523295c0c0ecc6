// The counters of analysis/work_counts.h.
#include "analysis/work_counts.h"

#include <array>
#include <cstddef>

namespace {
std::array<long, static_cast<std::size_t>(Work::Count)> counts{};  // the program's one set: a test reads it
}  // namespace

void countWork(Work w) { ++counts[static_cast<std::size_t>(w)]; }
long workCount(Work w) { return counts[static_cast<std::size_t>(w)]; }
void resetWorkCounts() { counts.fill(0); }
