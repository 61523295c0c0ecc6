// The signal analysis engine: the sampled functions F and G, their initial
// shapes, the Fourier transforms, the convolution, the spectral product and
// the fixed order in which a recompute rebuilds every derived table. Which
// combined function and spectral side the tables hold is a theorem's step
// (theorems/theorem_table.h); the engine gives the convolution theorem's.
//
// Usage:
//   Analysis a;                       // zero-filled tables
//   initialShape(a, Curve::F, 0);     // fill F (or G) with a built-in shape
//   initialShape(a, Curve::G, 0);
//   computeAll(a, computeConvolution, computeProduct);  // F^, G^, F^.G^, F*G, (F*G)^, fine spectra
// Everything here is GL-free, allocates nothing and keeps no hidden state
// apart from immutable kernel tables built once on first use.
//
// Accuracy: computeAll matches a direct trapezoid evaluation (cos and sin
// evaluated at every term) to within 1e-12 of each table's largest magnitude.
#pragma once

#include "analysis/samples.h"  // the tables (Analysis) the engine fills

// The two functions a user shapes; the tables, commands and shapes of F and
// G are indexed by it.
enum class Curve { F, G };

// F's samples (funcF) or G's (funcG).
SamplePair* samplesOf(Analysis& a, Curve c);

// The number of built-in shapes (the rows of analysis/shapes.h).
int shapeCount();

// Fills all 121 samples of F (on [-2, 2]) or G (on [2, 6]) with built-in
// shape `select`, a row of analysis/shapes.h. An index outside
// 0..shapeCount()-1 leaves the table untouched.
void initialShape(Analysis& a, Curve c, int select);
// Whether the 121 sample values are exactly what initialShape gives F (or
// G) for shape `select`: false for an index outside 0..shapeCount()-1.
bool isInitialShape(const double* values, Curve c, int select);

// Trapezoid transform of func (numstep+1 samples, own abscissae) at the
// numvert frequencies hatstart + j/30, kernel e^(-2 PI i nu x).
void computeTransform(const SamplePair* func, SpectrumTriple* funchat,
                      int hatstart, int numstep, int numvert);

// Convolution of F and G (`samples` each, at most kSamples, both 1/30
// apart) into outSamples = 2 samples - 1 entries (anything else writes
// nothing): entry k holds (F*G)(x_F0 + x_G0 + k/30), the trapezoid sum
// (width 1/30) over the products F(p_j) G(x - p_j) of the samples that
// meet; fewer than two products give 0. On the program's grids (F on
// [-2, 2], G on [2, 6], 121 each) entry k is at k/30.
void computeConvolution(const SamplePair* funcF, const SamplePair* funcG, int samples,
                        SamplePair* funcFandG, int outSamples);

// Complex product of two spectra entry by entry; frequency from the first.
void computeProduct(const SpectrumTriple* funcFhat,
                    const SpectrumTriple* funcGhat,
                    SpectrumTriple* funcFhatGhat, int numvert);

// The transform of func (numstep+1 samples) on the fine grid (kFineFreqs
// entries, frequency -2 + j/90), given the same transform on the 121
// frequencies (coarse, from computeTransform), whose entries it takes over.
void computeFineTransform(const SamplePair* func, int numstep, const SpectrumTriple* coarse,
                          SpectrumTriple* fine);

// A theorem's step: F and G into the combined function (funcFandG), and
// F^ and G^ into its spectral side (funcFhatGhat), with the grid sizes as
// computeConvolution and computeProduct take them.
using CombineStep = void (*)(const SamplePair* funcF, const SamplePair* funcG, int samples, SamplePair* out,
                             int outSamples);
using SpectralStep = void (*)(const SpectrumTriple* fhat, const SpectrumTriple* ghat, SpectrumTriple* out,
                              int numvert);

// The whole analysis in its fixed order: F^, G^, the spectral side, the
// combined function, its spectrum, then the fine spectra.
void computeAll(Analysis& a, CombineStep combine, SpectralStep spectral);
