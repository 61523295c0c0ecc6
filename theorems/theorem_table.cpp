// The table of theorems, the analysis by a row's step and the agreement of
// the two sides.
#include "theorems/theorem_table.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "theorems/convolution.h"
#include "theorems/correlation.h"

namespace {

// The rows in the order of the flag `theorem`: the reference row first.
const TheoremRow* const kRows[] = {&convolutionTheorem(), &correlationTheorem()};
static_assert(std::size(kRows) == kTheoremCount, "kTheoremCount counts the rows");

}  // namespace

int theoremCount() { return kTheoremCount; }

const TheoremRow& theoremRow(int i) { return i >= 0 && i < kTheoremCount ? *kRows[i] : *kRows[0]; }

void computeAll(Analysis& a, const TheoremRow& th) { computeAll(a, th.combine, th.spectralSide); }

double theoremAgreement(const Analysis& a) {
  double diff = 0, peak = 0;
  for (int i = 0; i < kSamples; ++i) {
    const SpectrumTriple& lhs = a.funcFandGhat[i];
    const SpectrumTriple& rhs = a.funcFhatGhat[i];
    const double d = std::hypot(lhs.re - rhs.re, lhs.im - rhs.im);
    const double m = std::hypot(rhs.re, rhs.im);
    if (d > diff) diff = d;
    if (m > peak) peak = m;
  }
  if (diff == 0) return 0;
  if (peak == 0) return std::numeric_limits<double>::infinity();
  return diff / peak;
}
