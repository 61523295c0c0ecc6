// Tests of the analysis engine: initial shapes, transforms, convolution and
// the recompute, checked against closed forms and against the direct
// term-by-term evaluation of bench/direct_analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/direct_analysis.h"
#include "theorems/theorem_table.h"

namespace {

// Largest |a - b| over the real and imaginary parts of two spectra.
double maxDiff(const SpectrumTriple* a, const SpectrumTriple* b, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) {
    m = std::max(m, std::fabs(a[i].re - b[i].re));
    m = std::max(m, std::fabs(a[i].im - b[i].im));
  }
  return m;
}

// Largest real or imaginary part of a spectrum, in magnitude.
double maxPart(const SpectrumTriple* a, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) m = std::max({m, std::fabs(a[i].re), std::fabs(a[i].im)});
  return m;
}

double maxDiff(const SamplePair* a, const SamplePair* b, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(a[i].value - b[i].value));
  return m;
}

double maxPart(const SamplePair* a, int n) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(a[i].value));
  return m;
}

Analysis shapes(int f, int g) {
  Analysis a{};
  initialShape(a, Curve::F, f);
  initialShape(a, Curve::G, g);
  return a;
}

// F and G on their grids with random values in [-1, 1] (fixed seed): no
// symmetry, sign changes, cancellation in every sum.
Analysis irregular(unsigned seed) {
  Analysis a = shapes(0, 0);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (auto& s : a.funcF) s.value = u(rng);
  for (auto& s : a.funcG) s.value = u(rng);
  return a;
}

// F = 1 and G(x) = x - 2: an asymmetric pair whose convolution is known in
// closed form, (F*G)(t) = integral over p in [-2, 2] of (t - p - 2) where
// t - p lies in [2, 6].
Analysis rampFixture() {
  Analysis a = shapes(0, 0);
  for (auto& s : a.funcG) s.value = s.abscissa - 2.0;
  return a;
}

// ---------------------------------------------------------------- shapes

TEST(AnalysisShapes, GridsAreExactAtEndsAndCentre) {
  const Analysis a = shapes(0, 0);
  EXPECT_EQ(a.funcF[0].abscissa, -2.0);
  EXPECT_EQ(a.funcF[60].abscissa, 0.0);
  EXPECT_EQ(a.funcF[120].abscissa, 2.0);
  EXPECT_EQ(a.funcG[0].abscissa, 2.0);
  EXPECT_EQ(a.funcG[60].abscissa, 4.0);
  EXPECT_EQ(a.funcG[120].abscissa, 6.0);
  for (int k = 0; k < kSamples; ++k) {
    EXPECT_NEAR(a.funcF[k].abscissa, -2.0 + k / 30.0, 1e-14) << k;
    EXPECT_NEAR(a.funcG[k].abscissa, 2.0 + k / 30.0, 1e-14) << k;
  }
}

TEST(AnalysisShapes, ValuesOfEveryShape) {
  struct Case {
    int select;
    double fLeft, fMid, fRight, gLeft, gMid, gRight;
  };
  const double bellEnd = std::pow(2.718, -4.0);
  const Case cases[] = {
      {0, 1, 1, 1, 1, 1, 1},
      {1, bellEnd, 1, bellEnd, bellEnd, 1, bellEnd},
      {2, 4, 0, 4, 4, 16, 36},
      {3, 0, 2, 4, 4, 6, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shape " + std::to_string(c.select));
    const Analysis a = shapes(c.select, c.select);
    EXPECT_DOUBLE_EQ(a.funcF[0].value, c.fLeft);
    EXPECT_DOUBLE_EQ(a.funcF[60].value, c.fMid);
    EXPECT_DOUBLE_EQ(a.funcF[120].value, c.fRight);
    EXPECT_DOUBLE_EQ(a.funcG[0].value, c.gLeft);
    EXPECT_DOUBLE_EQ(a.funcG[60].value, c.gMid);
    EXPECT_DOUBLE_EQ(a.funcG[120].value, c.gRight);
  }
  // The bell's base is the decimal 2.718, not e.
  const Analysis bell = shapes(1, 1);
  EXPECT_NEAR(bell.funcF[0].value, 0.0183232, 1e-7);
  EXPECT_GT(std::fabs(bell.funcF[0].value - std::exp(-4.0)), 5e-6);
  EXPECT_EQ(bell.funcF[60].value, 1.0);
}

TEST(AnalysisShapes, IndexOutsideRangeLeavesTableUntouched) {
  Analysis a = irregular(7);
  for (auto& s : a.funcF) s.abscissa = 99.0;
  const Analysis before = a;
  for (int bad : {-1, shapeCount(), 1000}) {
    initialShape(a, Curve::F, bad);
    initialShape(a, Curve::G, bad);
  }
  EXPECT_EQ(std::memcmp(a.funcF, before.funcF, sizeof a.funcF), 0);
  EXPECT_EQ(std::memcmp(a.funcG, before.funcG, sizeof a.funcG), 0);
}

// -------------------------------------------------------------- transform

TEST(AnalysisTransform, ConstantFunction) {
  Analysis a = shapes(0, 0);
  computeTransform(a.funcF, a.funcFhat, -2, 120, 121);
  EXPECT_EQ(a.funcFhat[60].re, 4.0);
  EXPECT_EQ(a.funcFhat[60].im, 0.0);
  EXPECT_EQ(a.funcFhat[60].freq, 0.0);
  // With PI = 355/113 the kernel does not complete whole periods at nu = +-2.
  for (int j : {0, 120}) {
    EXPECT_NEAR(a.funcFhat[j].re, 3.35e-7, 0.01e-7) << j;
    EXPECT_NEAR(a.funcFhat[j].im, 0.0, 1e-15) << j;
  }
  EXPECT_EQ(a.funcFhat[0].freq, -2.0);
  EXPECT_EQ(a.funcFhat[120].freq, 2.0);
}

TEST(AnalysisTransform, FrequencyGrid) {
  Analysis a = shapes(1, 1);
  computeAll(a);
  for (int j = 0; j < kSamples; ++j) {
    const double nu = -2.0 + j * StepWidth;
    EXPECT_EQ(a.funcFhat[j].freq, nu);
    EXPECT_EQ(a.funcGhat[j].freq, nu);
    EXPECT_EQ(a.funcFandGhat[j].freq, nu);
    EXPECT_EQ(a.funcFhatGhat[j].freq, nu);
  }
}

// One sample of value 1: at nu = 0 an end sample weighs half an interval,
// an interior sample a whole one; on every grid the transform recognises.
TEST(AnalysisTransform, SingleSampleTrapezoidWeights) {
  struct Grid {
    const char* name;
    int numstep;
    double start;
  };
  const Grid grids[] = {{"F", 120, -2.0}, {"G", 120, 2.0}, {"F*G", 240, 0.0}};
  for (const Grid& g : grids) {
    for (int index : {0, 1, g.numstep / 2, g.numstep - 1, g.numstep}) {
      SCOPED_TRACE(std::string(g.name) + " index " + std::to_string(index));
      SamplePair func[kConvSamples];
      for (int k = 0; k <= g.numstep; ++k) func[k] = {k == index ? 1.0 : 0.0, k * StepWidth + g.start};
      SpectrumTriple hat[kSamples];
      computeTransform(func, hat, -2, g.numstep, 121);
      const bool end = index == 0 || index == g.numstep;
      EXPECT_DOUBLE_EQ(hat[60].re, end ? 1.0 / 60.0 : 1.0 / 30.0);
      // Every frequency: |value| is the weight, the phase -2 PI nu x.
      const double x = func[index].abscissa;
      for (int j = 0; j < kSamples; ++j) {
        const double arg = ((2.0 * PI) * x) * hat[j].freq;
        const double w = end ? StepWidth / 2.0 : StepWidth;
        EXPECT_NEAR(hat[j].re, w * std::cos(arg), 1e-15) << j;
        EXPECT_NEAR(hat[j].im, -w * std::sin(arg), 1e-15) << j;
      }
    }
  }
}

TEST(AnalysisTransform, KernelUsesTheProgramsPi) {
  Analysis a{};
  initialShape(a, Curve::F, 0);
  for (auto& s : a.funcF) s.value = 0.0;
  a.funcF[75].value = 1.0;  // abscissa 0.5
  ASSERT_EQ(a.funcF[75].abscissa, 0.5);
  computeTransform(a.funcF, a.funcFhat, -2, 120, 121);
  ASSERT_EQ(a.funcFhat[90].freq, 1.0);
  // cos(355/113) = -0.9999999999999645, not -1.
  EXPECT_NEAR(a.funcFhat[90].re, StepWidth * -0.9999999999999645, 1e-18);
  EXPECT_GT(a.funcFhat[90].re, -StepWidth + 1e-15);
}

TEST(AnalysisTransform, ImaginaryPartsBySymmetry) {
  for (int s = 0; s < shapeCount(); ++s) {
    SCOPED_TRACE("shape " + std::to_string(s));
    Analysis a = shapes(s, s);
    computeAll(a);
    // nu = 0: no imaginary part at all.
    EXPECT_EQ(a.funcFhat[60].im, 0.0);
    EXPECT_EQ(a.funcGhat[60].im, 0.0);
    EXPECT_EQ(a.funcFandGhat[60].im, 0.0);
    // Real F and G: F^(-nu) is the conjugate of F^(nu).
    for (int j = 0; j < kSamples; ++j) {
      EXPECT_NEAR(a.funcGhat[j].re, a.funcGhat[120 - j].re, 1e-12);
      EXPECT_NEAR(a.funcGhat[j].im, -a.funcGhat[120 - j].im, 1e-12);
    }
  }
  // Shapes 0 and 1 of F are even about 0: imaginary parts vanish. G lives
  // on [2, 6], so its transform carries the phase of the shift by 4.
  const auto largestIm = [](const SpectrumTriple* t) {
    double m = 0.0;
    for (int j = 0; j < kSamples; ++j) m = std::max(m, std::fabs(t[j].im));
    return m;
  };
  for (int s : {0, 1}) {
    Analysis a = shapes(s, s);
    computeAll(a);
    EXPECT_LT(largestIm(a.funcFhat), 1e-15) << s;
    EXPECT_GT(largestIm(a.funcGhat), 0.1) << s;
  }
}

// Grids the fixed tables do not cover take the general path: shifted
// abscissae, another frequency range, fewer frequencies, other lengths.
TEST(AnalysisTransform, AnyGridMatchesDirectEvaluation) {
  Analysis a = irregular(11);
  SamplePair shifted[kSamples];
  for (int k = 0; k < kSamples; ++k) shifted[k] = {a.funcF[k].value, a.funcF[k].abscissa + 0.01};
  struct Case {
    const char* name;
    const SamplePair* func;
    int hatstart, numstep, numvert;
  };
  const Case cases[] = {
      {"shifted abscissae", shifted, -2, 120, 121},
      {"other frequencies", a.funcF, -1, 120, 121},
      {"fewer frequencies", a.funcG, -2, 120, 50},
      {"shorter function", a.funcF, -2, 37, 121},
      {"two samples", a.funcG, -2, 1, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpectrumTriple engine[kSamples];
    SpectrumTriple reference[kSamples];
    computeTransform(c.func, engine, c.hatstart, c.numstep, c.numvert);
    direct::computeTransform(c.func, reference, c.hatstart, c.numstep, c.numvert);
    EXPECT_LE(maxDiff(engine, reference, c.numvert), 1e-12 * maxPart(reference, c.numvert));
    for (int j = 0; j < c.numvert; ++j) EXPECT_EQ(engine[j].freq, reference[j].freq);
  }
  // A single sample spans no interval.
  SpectrumTriple hat[kSamples];
  computeTransform(a.funcF, hat, -2, 0, 121);
  EXPECT_EQ(maxPart(hat, kSamples), 0.0);
}

// The fine spectra the curves are drawn through: every entry is the
// transform at its own frequency -2 + j/90 (checked term by term), entry
// 3j is the 121-row table's entry j bit for bit, and F^.G^ is the product.
// Shapes and irregular functions on the fixed grids, and a function off them
// (the general path).
TEST(AnalysisTransform, FineSpectraAreTheTransformAtTheirFrequencies) {
  struct Case {
    const char* name;
    Analysis a;
  };
  std::vector<Case> cases = {{"box and bell", shapes(0, 1)}, {"parabola and line", shapes(2, 3)},
                             {"irregular", irregular(5)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Analysis& a = c.a;
    computeAll(a);
    struct Table {
      const SamplePair* func;
      int numstep;
      const SpectrumTriple* coarse;
      const SpectrumTriple* fine;
    };
    const Table tables[] = {{a.funcF, kSamples - 1, a.funcFhat, a.fineFhat},
                            {a.funcG, kSamples - 1, a.funcGhat, a.fineGhat},
                            {a.funcFandG, kConvSamples - 1, a.funcFandGhat, a.fineFandGhat}};
    for (const Table& t : tables) {
      std::vector<SpectrumTriple> reference(kFineFreqs);
      for (int j = 0; j < kFineFreqs; ++j) {
        ASSERT_NEAR(t.fine[j].freq, -2.0 + j / 90.0, 1e-15) << j;
        reference[j] = direct::transformAt(t.func, t.numstep, t.fine[j].freq);
      }
      EXPECT_LE(maxDiff(t.fine, reference.data(), kFineFreqs), 1e-12 * maxPart(reference.data(), kFineFreqs));
      for (int j = 0; j < kSamples; ++j) {
        EXPECT_EQ(t.fine[kFineFactor * j].re, t.coarse[j].re) << j;
        EXPECT_EQ(t.fine[kFineFactor * j].im, t.coarse[j].im) << j;
      }
    }
    for (int j = 0; j < kFineFreqs; ++j) {
      const SpectrumTriple &f = a.fineFhat[j], &g = a.fineGhat[j], &p = a.fineFhatGhat[j];
      EXPECT_NEAR(p.re, f.re * g.re - f.im * g.im, 1e-15) << j;
      EXPECT_NEAR(p.im, f.im * g.re + f.re * g.im, 1e-15) << j;
    }
  }
  // Off the fixed grids: the general path, entry by entry.
  Analysis a = irregular(7);
  SamplePair shifted[kSamples];
  for (int k = 0; k < kSamples; ++k) shifted[k] = {a.funcF[k].value, a.funcF[k].abscissa + 0.01};
  SpectrumTriple coarse[kSamples], fine[kFineFreqs];
  computeTransform(shifted, coarse, -2, kSamples - 1, kSamples);
  computeFineTransform(shifted, kSamples - 1, coarse, fine);
  std::vector<SpectrumTriple> reference(kFineFreqs);
  for (int j = 0; j < kFineFreqs; ++j) reference[j] = direct::transformAt(shifted, kSamples - 1, -2.0 + j / 90.0);
  EXPECT_LE(maxDiff(fine, reference.data(), kFineFreqs), 1e-12 * maxPart(reference.data(), kFineFreqs));
}

// ------------------------------------------------------------ convolution

TEST(AnalysisConvolution, DefaultShapesGiveTheFullTriangle) {
  Analysis a = shapes(0, 0);
  computeConvolution(a.funcF, a.funcG, kSamples, a.funcFandG, kConvSamples);
  EXPECT_EQ(a.funcFandG[0].value, 0.0);
  EXPECT_EQ(a.funcFandG[240].value, 0.0);
  EXPECT_EQ(a.funcFandG[240].abscissa, 8.0);
  EXPECT_EQ(a.funcFandG[120].value, 4.0);
  EXPECT_EQ(a.funcFandG[120].abscissa, 4.0);
  for (int k = 0; k < kConvSamples; ++k) {
    EXPECT_EQ(a.funcFandG[k].abscissa, k * StepWidth) << k;
    // Every product is collected: the triangle rises by exactly 1/30 a step.
    EXPECT_NEAR(a.funcFandG[k].value, std::min(k, 240 - k) / 30.0, 1e-13) << k;
    if (k != 120) {
      EXPECT_LT(a.funcFandG[k].value, 4.0) << k;
    }
  }
}

TEST(AnalysisConvolution, EntryKHoldsTheConvolutionAtKOver30) {
  const Analysis a = [] {
    Analysis r = rampFixture();
    computeConvolution(r.funcF, r.funcG, kSamples, r.funcFandG, kConvSamples);
    return r;
  }();
  // (F*G)(t) = integral of (t - p - 2) over p in [max(-2, t - 6), min(2, t - 2)].
  const auto exact = [](double t) {
    const double lo = std::max(-2.0, t - 6.0);
    const double hi = std::min(2.0, t - 2.0);
    if (hi <= lo) return 0.0;
    const auto prim = [t](double p) { return (t - 2.0) * p - p * p / 2.0; };
    return prim(hi) - prim(lo);
  };
  EXPECT_NEAR(a.funcFandG[90].value, 4.5, 1e-12);
  EXPECT_NEAR(a.funcFandG[150].value, 7.5, 1e-12);
  EXPECT_NEAR(a.funcFandG[210].value, 3.5, 1e-12);
  // The integrand is linear, so the trapezoid sum is exact at every entry.
  for (int k = 0; k < kConvSamples; ++k) {
    EXPECT_NEAR(a.funcFandG[k].value, exact(k / 30.0), 1e-12) << k;
  }
}

// Entry 1: F samples 0 and 1 against G samples 1 and 0, one interval of
// width 1/30; entry 239 likewise at the other end; entry 2 has two intervals.
TEST(AnalysisConvolution, FirstAndLastEntriesFromFewProducts) {
  const Analysis base = irregular(3);
  Analysis a = base;
  computeConvolution(a.funcF, a.funcG, kSamples, a.funcFandG, kConvSamples);
  const auto f = [&](int i) { return base.funcF[i].value; };
  const auto g = [&](int i) { return base.funcG[i].value; };
  EXPECT_NEAR(a.funcFandG[1].value, StepWidth * (f(0) * g(1) + f(1) * g(0)) / 2.0, 1e-15);
  EXPECT_NEAR(a.funcFandG[239].value, StepWidth * (f(119) * g(120) + f(120) * g(119)) / 2.0,
              1e-15);
  EXPECT_NEAR(a.funcFandG[2].value,
              StepWidth * (f(0) * g(2) / 2.0 + f(1) * g(1) + f(2) * g(0) / 2.0), 1e-15);
  EXPECT_EQ(a.funcFandG[0].value, 0.0);
  EXPECT_EQ(a.funcFandG[240].value, 0.0);
}

TEST(AnalysisConvolution, MatchesDirectSearch) {
  for (unsigned seed : {1u, 2u}) {
    Analysis a = irregular(seed);
    SamplePair reference[kConvSamples];
    computeConvolution(a.funcF, a.funcG, kSamples, a.funcFandG, kConvSamples);
    direct::computeConvolution(a.funcF, a.funcG, reference);
    EXPECT_LE(maxDiff(a.funcFandG, reference, kConvSamples),
              1e-12 * maxPart(reference, kConvSamples));
    for (int k = 0; k < kConvSamples; ++k) EXPECT_EQ(a.funcFandG[k].abscissa, reference[k].abscissa);
  }
}

// --------------------------------------------------------------- pipeline

TEST(AnalysisPipeline, DefaultShapes) {
  Analysis a = shapes(0, 0);
  computeAll(a);
  EXPECT_EQ(a.funcFhatGhat[60].re, 16.0);
  EXPECT_EQ(a.funcFhatGhat[60].im, 0.0);
  EXPECT_EQ(a.funcFhatGhat[60].freq, 0.0);
  EXPECT_NEAR(a.funcFandGhat[60].re, 16.0, 1e-9);
  EXPECT_EQ(a.funcFandGhat[60].im, 0.0);
}

// The engine's product and the reference's own, on the same cases.
TEST(AnalysisPipeline, ProductIsTheComplexProduct) {
  using Product = void (*)(const SpectrumTriple*, const SpectrumTriple*, SpectrumTriple*, int);
  const std::pair<const char*, Product> products[] = {{"engine", computeProduct},
                                                      {"reference", direct::computeProduct}};
  for (const auto& [who, product] : products) {
    SpectrumTriple f[3] = {{1.0, 2.0, -0.5}, {0.0, -1.0, 0.25}, {2.0, 0.0, 1.0}};
    SpectrumTriple g[3] = {{3.0, -4.0, 99.0}, {0.0, -1.0, 99.0}, {0.0, 3.0, 99.0}};
    SpectrumTriple out[3];
    product(f, g, out, 3);
    EXPECT_EQ(out[0].re, 11.0) << who;  // (1 + 2i)(3 - 4i) = 11 + 2i
    EXPECT_EQ(out[0].im, 2.0) << who;
    EXPECT_EQ(out[0].freq, -0.5) << who;  // frequency of the first argument
    EXPECT_EQ(out[1].re, -1.0) << who;    // (-i)(-i) = -1
    EXPECT_EQ(out[1].im, 0.0) << who;
    EXPECT_EQ(out[1].freq, 0.25) << who;
    EXPECT_EQ(out[2].re, 0.0) << who;  // 2 (3i) = 6i
    EXPECT_EQ(out[2].im, 6.0) << who;
  }
}

// The convolution theorem holds for every pair of built-in shapes, the
// asymmetric ones included.
TEST(AnalysisPipeline, ConvolutionTheoremForAllShapePairs) {
  for (int f = 0; f < shapeCount(); ++f) {
    for (int g = 0; g < shapeCount(); ++g) {
      SCOPED_TRACE("F shape " + std::to_string(f) + ", G shape " + std::to_string(g));
      Analysis a = shapes(f, g);
      computeAll(a);
      EXPECT_LE(maxDiff(a.funcFandGhat, a.funcFhatGhat, kSamples),
                1e-3 * maxPart(a.funcFhatGhat, kSamples));
    }
  }
  Analysis ramp = rampFixture();
  computeAll(ramp);
  EXPECT_LE(maxDiff(ramp.funcFandGhat, ramp.funcFhatGhat, kSamples),
            1e-3 * maxPart(ramp.funcFhatGhat, kSamples));
}

// Every table of the engine against the direct evaluation, relative to the
// table's largest magnitude: all shape pairs and two irregular inputs.
TEST(AnalysisPipeline, MatchesDirectEvaluation) {
  struct Input {
    std::string name;
    Analysis a;
  };
  std::vector<Input> inputs;
  for (int f = 0; f < shapeCount(); ++f) {
    for (int g = 0; g < shapeCount(); ++g) {
      inputs.push_back({"shapes " + std::to_string(f) + "," + std::to_string(g), shapes(f, g)});
    }
  }
  inputs.push_back({"irregular 1", irregular(1)});
  inputs.push_back({"irregular 2", irregular(2)});
  for (Input& in : inputs) {
    SCOPED_TRACE(in.name);
    Analysis e = in.a;
    Analysis d = in.a;
    computeAll(e);
    direct::computeAll(d);
    const auto check = [](const SpectrumTriple* x, const SpectrumTriple* y, const char* what) {
      EXPECT_LE(maxDiff(x, y, kSamples), 1e-12 * maxPart(y, kSamples)) << what;
      for (int j = 0; j < kSamples; ++j) EXPECT_EQ(x[j].freq, y[j].freq) << what << " " << j;
    };
    check(e.funcFhat, d.funcFhat, "F^");
    check(e.funcGhat, d.funcGhat, "G^");
    check(e.funcFhatGhat, d.funcFhatGhat, "F^.G^");
    check(e.funcFandGhat, d.funcFandGhat, "(F*G)^");
    EXPECT_LE(maxDiff(e.funcFandG, d.funcFandG, kConvSamples),
              1e-12 * maxPart(d.funcFandG, kConvSamples));
  }
}

// A recompute depends only on F and G: stale tables from an earlier input
// leave no trace.
TEST(AnalysisPipeline, RecomputeReplacesEveryTable) {
  Analysis a = irregular(5);
  computeAll(a);
  initialShape(a, Curve::F, 3);
  initialShape(a, Curve::G, 1);
  computeAll(a);
  Analysis fresh = shapes(3, 1);
  computeAll(fresh);
  EXPECT_EQ(std::memcmp(&a, &fresh, sizeof a), 0);
}

}  // namespace
