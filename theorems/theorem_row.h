// One theorem the program teaches, as a row of the table of theorems
// (theorems/theorem_table.h): its names as shown, its analysis step, its
// slide and its agreement figure. A theorem's own file (convolution.h,
// correlation.h) fills a row; the table lists the rows. GL-free.
//
// Usage: const TheoremRow& th = theoremRow(s.flags.theorem);  // theorem_table.h
//        double f = th.agreement(s.an);                         // 2.3e-4 is 0.023 %
#pragma once

#include "analysis/analysis.h"

struct TheoremRow {
  const char* name;          // as shown: "convolution"
  // The sides, plain ASCII for the overlay's font except where a glyph of
  // overlay/glyphs.h exists (the middle dot).
  const char* combined;      // the combined function: "F*G"
  const char* combinedAt;    // its value at the slide position: "(F*G)(t)"
  const char* combinedHat;   // its spectrum: "(F*G)^"
  const char* spectral;      // the spectral side: "F^·G^" (UTF-8)
  const char* spectralPlain; // the same in ASCII: "F^.G^"
  // Legend lines of the three curves, with their keys.
  const char* combinedLegend;     // "FG (3)"
  const char* combinedHatLegend;  // "(FG)^ (6)"
  const char* spectralLegend;     // "(F^)(G^) (7)"
  // The integrand's name in the slate: "G(t-τ)" (UTF-8).
  const char* movingG;
  // The integrand at the slide position, whose area is combinedAt: its
  // label "F(τ)·G(t-τ)" (UTF-8) and its legend line with its key, in ASCII
  // as the other legend lines are (the overlay's bitmap font has no τ).
  const char* integrand;
  const char* integrandLegend;  // "F(τ)·G(t-τ) (y)"
  // The analysis step: F and G (`samples` each, F on [-2, 2], G on [2, 6])
  // into the combined function (`outSamples` entries, entry k at k/30),
  // and F^ and G^ (numvert entries) into the spectral side.
  void (*combine)(const SamplePair* funcF, const SamplePair* funcG, int samples, SamplePair* out, int outSamples);
  void (*spectralSide)(const SpectrumTriple* fhat, const SpectrumTriple* ghat, SpectrumTriple* out, int numvert);
  // The slide at position t: G's sample at abscissa x lies at gLandsAt(t, x)
  // on F's axis, and the integrand at tau is F(tau) G(gArgument(t, tau)).
  double (*gLandsAt)(double t, double x);
  double (*gArgument)(double t, double tau);
  bool reflectsG;            // the moving copy runs backwards (G's last sample leftmost)
  // Largest |combined^ - spectral side| over largest |spectral side|.
  double (*agreement)(const Analysis& a);
  const char* lessons;       // the folder of its lessons in the data folder
};

// The agreement of the two sides as the tables hold them: the largest
// |funcFandGhat - funcFhatGhat| over the largest |funcFhatGhat|, moduli of
// complex values over the 121 frequencies. 0 when both sides are equal
// (both zero included); +infinity when the spectral side is zero
// everywhere but the other is not.
double theoremAgreement(const Analysis& a);
