// How well the two sides of the convolution theorem agree on the screen:
// the largest |(F*G)^ - F^.G^| over the largest |F^.G^|, moduli of complex
// values, over the 121 frequencies. GL-free; cheap enough to recompute
// whenever it is shown, so it always belongs to the current tables.
//
// Usage: double f = theoremAgreement(s.an);  // a fraction: 2.3e-4 is 0.023 %
#pragma once

#include "analysis/analysis.h"

// 0 when the two sides are equal (both zero included); +infinity when
// F^.G^ is zero everywhere but (F*G)^ is not.
double theoremAgreement(const Analysis& a);
