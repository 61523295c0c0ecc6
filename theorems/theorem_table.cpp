// The table of theorems and the analysis by a row's step.
#include "theorems/theorem_table.h"

#include <iterator>

#include "theorems/convolution.h"
#include "theorems/correlation.h"

namespace {

// The rows in the order of the flag `theorem`: the reference row first.
const TheoremRow* const kRows[] = {&convolutionTheorem(), &correlationTheorem()};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

}  // namespace

int theoremCount() { return kRowCount; }

const TheoremRow& theoremRow(int i) { return i >= 0 && i < kRowCount ? *kRows[i] : *kRows[0]; }

void computeAll(Analysis& a, const TheoremRow& th) { computeAll(a, th.combine, th.spectralSide); }
