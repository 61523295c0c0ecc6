// The convolution theorem, the table's reference row: (F*G)(t) =
// integral of F(tau) G(t - tau) dtau, the moving copy of G reflected about
// t, and (F*G)^ = F^.G^.
//
// Usage: const TheoremRow& th = convolutionTheorem();  // theoremRow(0)
#pragma once

#include "theorems/theorem_row.h"

const TheoremRow& convolutionTheorem();
