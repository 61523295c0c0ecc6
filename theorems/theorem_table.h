// The theorems the program teaches, as one table: the convolution theorem
// (F*G)^ = F^.G^, the reference row, and the correlation's (F#G)^ =
// conj(F^).G^. Each row names the theorem and its two sides as the strip,
// the legend, the labels and the readouts show them, the analysis step that
// builds the combined function and its spectral side, how the slide places
// the moving copy of G against F, the agreement figure and the folder of
// its lessons. The flag `theorem` (model/flags.h) is an index into it.
// GL-free.
//
// Usage:
//   const TheoremRow& th = theoremRow(s.flags.theorem);
//   computeAll(s.an, th);                       // F^, G^, the sides, the fine spectra
//   double tau = th.gLandsAt(t, x);            // where G's sample at x lies on F's axis
//   double g = th.gArgument(t, tau);           // G's argument in the integrand at tau
// A new theorem: its functions in a file of its own in this folder (as
// correlation.cpp), its row in theorem_table.cpp, its source in theorems/CMakeLists.txt, and
// its lessons (tools/make_lessons.py).
#pragma once

#include "theorems/theorem_row.h"

// The number of rows; the flag table's range of `theorem`.
int theoremCount();
// Row i, 0 .. theoremCount() - 1; any other i gives row 0, the convolution.
const TheoremRow& theoremRow(int i);

// The whole analysis for theorem `th` in its fixed order: F^, G^, the
// spectral side, the combined function, its spectrum, then the fine
// spectra (analysis/analysis.h, computeAll with the row's step).
void computeAll(Analysis& a, const TheoremRow& th);
// The analysis of theorem `index` (row 0, the convolution, by default).
inline void computeAll(Analysis& a, int index = 0) { computeAll(a, theoremRow(index)); }
