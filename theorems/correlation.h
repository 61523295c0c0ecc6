// The correlation theorem: (F#G)(t) = integral of F(tau) G(tau + t) dtau
// for the real F and G, the moving copy of G not reflected, and (F#G)^ =
// conj(F^).G^.
//
// Usage:
//   const TheoremRow& th = correlationTheorem();  // theoremRow(1)
//   computeCorrelation(a.funcF, a.funcG, kSamples, a.funcFandG, kConvSamples);
#pragma once

#include "theorems/theorem_row.h"

const TheoremRow& correlationTheorem();

// Correlation of F (samples on [-2, 2]) and G (on [2, 6]) into 2 samples - 1
// entries: entry k holds (F#G)(k/30), t = x_G - x_F, the trapezoid sum
// (width 1/30) over the products F(x_j) G(x_j + k/30) of the samples that
// meet; fewer than two products give 0. outSamples must be 2 samples - 1.
void computeCorrelation(const SamplePair* funcF, const SamplePair* funcG, int samples, SamplePair* out,
                        int outSamples);

// conj(F^) times G^, entry by entry; frequency from the first.
void computeConjugateProduct(const SpectrumTriple* fhat, const SpectrumTriple* ghat, SpectrumTriple* out,
                             int numvert);
