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
// correlation.cpp), its row in theorem_table.cpp, kTheoremCount one up, and
// its lessons (tools/make_lessons.py).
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

// The number of rows; the flag table's range of `theorem`.
inline constexpr int kTheoremCount = 2;
int theoremCount();
// Row i, 0 .. theoremCount() - 1; any other i gives row 0, the convolution.
const TheoremRow& theoremRow(int i);

// The whole analysis for theorem `th` in its fixed order: F^, G^, the
// spectral side, the combined function, its spectrum, then the fine
// spectra (analysis/analysis.h, computeAll with the row's step).
void computeAll(Analysis& a, const TheoremRow& th);
// The analysis of theorem `index` (row 0, the convolution, by default).
inline void computeAll(Analysis& a, int index = 0) { computeAll(a, theoremRow(index)); }

// The agreement of the two sides as the tables hold them: the largest
// |funcFandGhat - funcFhatGhat| over the largest |funcFhatGhat|, moduli of
// complex values over the 121 frequencies. 0 when both sides are equal
// (both zero included); +infinity when the spectral side is zero
// everywhere but the other is not.
double theoremAgreement(const Analysis& a);
