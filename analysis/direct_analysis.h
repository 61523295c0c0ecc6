// A plain direct evaluation of the whole analysis, kept as the reference the
// engine is measured and checked against: cosine and sine evaluated at every
// term of every transform, and the convolution found by testing every pair of
// samples for coincidence of their abscissae.
//
// Usage:
//   Analysis a; initialShape(a, Curve::F, 1); initialShape(a, Curve::G, 2);
//   direct::computeAll(a);   // same tables as computeAll(a), slowly
// Results equal the engine's up to rounding (about 1e-15 of each table's
// largest magnitude); they are meant for comparison, not for the program.
#pragma once

#include "analysis/samples.h"  // the tables alone: the engine uses this reference, not the other way round

namespace direct {

// Trapezoid transform, the mean of a left and a right Riemann sum with
// interval width 1/30, kernel e^(-2 PI i nu x) evaluated term by term.
void computeTransform(const SamplePair* func, SpectrumTriple* funchat,
                      int hatstart, int numstep, int numvert);

// The same transform at the single frequency nu (numstep+1 samples).
SpectrumTriple transformAt(const SamplePair* func, int numstep, double nu);

// Convolution of F (on [-2, 2]) and G (on [2, 6]): for every output entry k
// the reflected G is placed so that its samples lie at k/30 - (abscissa of
// G), every (G sample, F sample) pair whose abscissae agree within 1/120 is
// collected, and the products are integrated with the trapezoid rule of
// width 1/30. Entry k holds (F*G)(k/30) at abscissa k/30.
void computeConvolution(const SamplePair* funcF, const SamplePair* funcG,
                        SamplePair* funcFandG);

// Pointwise product of two spectra as complex numbers (std::complex), at the
// first spectrum's frequencies.
void computeProduct(const SpectrumTriple* funcFhat, const SpectrumTriple* funcGhat,
                    SpectrumTriple* funcFhatGhat, int numvert);

// The whole analysis in the engine's order, with the functions above only:
// none of the engine's code, so that it checks the engine independently.
void computeAll(Analysis& a);

}  // namespace direct
