// The agreement of a theorem's two sides, as every row measures it.
#include "theorems/theorem_row.h"

#include <cmath>
#include <limits>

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
