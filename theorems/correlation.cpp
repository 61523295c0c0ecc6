// The correlation theorem's row. The correlation is the engine's
// convolution of F read backwards with G: F reversed, F'(x) = F(-x), puts
// F's sample j at -x_j, and the convolution's entry k then sums F(x_j)
// G(x_j + t) over the same products, in reverse order of j.
#include "theorems/correlation.h"

#include <algorithm>

namespace {

double directLanding(double t, double x) { return x - t; }  // G(tau + t) = G(x) at tau = x - t
double directArgument(double t, double tau) { return tau + t; }

}  // namespace

void computeCorrelation(const SamplePair* funcF, const SamplePair* funcG, int samples, SamplePair* out,
                        int outSamples) {
  if (samples < 1 || samples > kSamples || outSamples != 2 * samples - 1) return;
  SamplePair reversed[kSamples];
  for (int j = 0; j < samples; ++j) {
    const SamplePair& f = funcF[samples - 1 - j];
    reversed[j] = {f.value, -f.abscissa};
  }
  computeConvolution(reversed, funcG, samples, out, outSamples);
}

void computeConjugateProduct(const SpectrumTriple* fhat, const SpectrumTriple* ghat, SpectrumTriple* out,
                             int numvert) {
  for (int k = 0; k < numvert; ++k) {
    const SpectrumTriple& a = fhat[k];
    const SpectrumTriple& b = ghat[k];
    out[k] = {a.re * b.re + a.im * b.im, a.re * b.im - a.im * b.re, a.freq};
  }
}

const TheoremRow& correlationTheorem() {
  static const TheoremRow row{
      "correlation",
      "F#G",
      "(F#G)(t)",
      "(F#G)^",
      "conj(F^)·G^",
      "conj(F^).G^",
      "F#G (3)",
      "(F#G)^ (6)",
      "conj(F^)(G^) (7)",
      "G(τ+t)",
      "F(τ)·G(τ+t)",
      "F(τ)·G(τ+t) (y)",
      computeCorrelation,
      computeConjugateProduct,
      directLanding,
      directArgument,
      false,
      theoremAgreement,
      "lessons",
  };
  return row;
}
