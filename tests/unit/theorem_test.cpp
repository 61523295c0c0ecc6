// The table of theorems: the correlation's numbers against a direct sum and
// a direct transform, its agreement figure against the convolution's on
// every pair of shapes, its slide (G not reflected), and the flag that
// names the theorem: its key, undo, saved states and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>

#include "analysis/direct_analysis.h"
#include "analysis/shapes.h"
#include "formats/dump.h"
#include "formats/state_file.h"
#include "formats/state_link.h"
#include "input/keyboard.h"
#include "model/commands.h"
#include "model/curves.h"
#include "model/frame_record.h"
#include "model/slide.h"
#include "theorems/convolution.h"
#include "theorems/correlation.h"
#include "theorems/theorem_table.h"

namespace {

// The correlation by its definition, independent of the engine: for every
// t = k/30 every pair (F sample j, G sample i) whose abscissae differ by t
// (within a quarter sample) is collected in order of F's abscissa and the
// products are summed with the trapezoid rule of width 1/30.
void directCorrelation(const Analysis& a, SamplePair* out) {
  for (int k = 0; k < kConvSamples; ++k) {
    const double t = k * StepWidth;
    double products[kSamples];
    int n = 0;
    for (int j = 0; j < kSamples; ++j)
      for (int i = 0; i < kSamples; ++i)
        if (std::fabs(a.funcG[i].abscissa - a.funcF[j].abscissa - t) < StepWidth / 4)
          products[n++] = a.funcF[j].value * a.funcG[i].value;
    double sum = 0;
    for (int m = 0; m + 1 < n; ++m) sum += 0.5 * (products[m] + products[m + 1]) * StepWidth;
    out[k] = {sum, t};
  }
}

double largest(const SamplePair* p, int n) {
  double m = 0;
  for (int i = 0; i < n; ++i) m = std::max(m, std::fabs(p[i].value));
  return m;
}

// Every pair of built-in shapes, and rough random functions of both signs
// (G asymmetric, so correlation and convolution differ).
std::vector<Analysis> shapeTable() {
  std::vector<Analysis> table;
  for (int f = 0; f < shapeCount(); ++f)
    for (int g = 0; g < shapeCount(); ++g) {
      Analysis a{};
      initialShape(a, Curve::F, f);
      initialShape(a, Curve::G, g);
      table.push_back(a);
    }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int trial = 0; trial < 6; ++trial) {
    Analysis a{};
    initialShape(a, Curve::F, 0);
    initialShape(a, Curve::G, 0);
    for (int i = 0; i < kSamples; ++i) {
      a.funcF[i].value = value(random);
      a.funcG[i].value = value(random) + i / 60.0;  // a ramp under the noise
    }
    table.push_back(a);
  }
  return table;
}

TEST(Correlation, MatchesTheDirectSumOnEveryShape) {
  const TheoremRow& corr = correlationTheorem();
  for (const Analysis& shapes : shapeTable()) {
    Analysis a = shapes;
    computeAll(a, corr);
    SamplePair expect[kConvSamples];
    directCorrelation(a, expect);
    const double bound = 1e-12 * std::max(1.0, largest(expect, kConvSamples));
    for (int k = 0; k < kConvSamples; ++k) {
      ASSERT_NEAR(a.funcFandG[k].value, expect[k].value, bound) << "entry " << k;
      ASSERT_EQ(a.funcFandG[k].abscissa, k * StepWidth) << "entry " << k;
    }
    // The two ends: at t = 0 and t = 8 one product meets, which spans no interval.
    EXPECT_EQ(a.funcFandG[0].value, 0.0);
    EXPECT_EQ(a.funcFandG[kConvSamples - 1].value, 0.0);
  }
}

// (F#G)^ is the same transform of the combined function as (F*G)^, and the
// spectral side is conj(F^) G^ as complex numbers, on the coarse and the
// fine grid alike.
TEST(Correlation, SpectraAreTheTransformAndTheConjugateProduct) {
  for (const Analysis& shapes : shapeTable()) {
    Analysis a = shapes;
    computeAll(a, correlationTheorem());
    SpectrumTriple hat[kSamples];
    direct::computeTransform(a.funcFandG, hat, -2, kConvSamples - 1, kSamples);
    double peak = 0;
    for (const SpectrumTriple& h : hat) peak = std::max(peak, std::hypot(h.re, h.im));
    for (int j = 0; j < kSamples; ++j) {
      ASSERT_NEAR(a.funcFandGhat[j].re, hat[j].re, 1e-12 * std::max(1.0, peak)) << j;
      ASSERT_NEAR(a.funcFandGhat[j].im, hat[j].im, 1e-12 * std::max(1.0, peak)) << j;
    }
    const auto conjProduct = [](const SpectrumTriple& f, const SpectrumTriple& g) {
      return std::conj(std::complex<double>(f.re, f.im)) * std::complex<double>(g.re, g.im);
    };
    for (int j = 0; j < kSamples; ++j) {
      const std::complex<double> p = conjProduct(a.funcFhat[j], a.funcGhat[j]);
      ASSERT_NEAR(a.funcFhatGhat[j].re, p.real(), 1e-14 * std::max(1.0, std::abs(p))) << j;
      ASSERT_NEAR(a.funcFhatGhat[j].im, p.imag(), 1e-14 * std::max(1.0, std::abs(p))) << j;
      ASSERT_EQ(a.funcFhatGhat[j].freq, a.funcFhat[j].freq);
    }
    for (int j = 0; j < kFineFreqs; ++j) {
      const std::complex<double> p = conjProduct(a.fineFhat[j], a.fineGhat[j]);
      ASSERT_NEAR(a.fineFhatGhat[j].re, p.real(), 1e-14 * std::max(1.0, std::abs(p))) << j;
    }
  }
}

// The theorem holds on the screen as well for the correlation as for the
// convolution, shape for shape: the same sums meet the same kernels.
TEST(Correlation, AgreesAsWellAsTheConvolutionOnEveryShape) {
  double worstConv = 0, worstCorr = 0;
  const std::vector<Analysis> table = shapeTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    Analysis conv = table[i], corr = table[i];
    computeAll(conv, convolutionTheorem());
    computeAll(corr, correlationTheorem());
    const double c = theoremAgreement(conv), r = correlationTheorem().agreement(corr);
    EXPECT_LE(r, 2 * c + 1e-12) << "convolution " << c << ", correlation " << r;
    if (i < static_cast<std::size_t>(shapeCount() * shapeCount())) {  // the built-in pairs
      EXPECT_LT(r, 1e-3) << "shapes " << i;
    }
    worstConv = std::max(worstConv, c);
    worstCorr = std::max(worstCorr, r);
  }
  EXPECT_LT(worstCorr, 2 * worstConv);
  EXPECT_GT(worstCorr, 0);  // sums, not integrals: not to the last bit
  RecordProperty("worst convolution", std::to_string(worstConv));
  RecordProperty("worst correlation", std::to_string(worstCorr));
}

// For asymmetric F and G the two combined functions differ (the
// correlation does not reflect G; it is the convolution of F read
// backwards); for F symmetric about 0 they are one function.
TEST(Correlation, DiffersFromTheConvolutionOnlyForAsymmetricFunctions) {
  Analysis conv{}, corr{};
  for (Analysis* a : {&conv, &corr}) {
    initialShape(*a, Curve::F, 0);
    initialShape(*a, Curve::G, 0);
    for (int i = 0; i < kSamples; ++i) {
      a->funcF[i].value = i / 120.0;               // a ramp: F is not symmetric
      a->funcG[i].value = i < 40 ? 1.0 : 0.0;  // a step on G's left
    }
  }
  computeAll(conv, convolutionTheorem());
  computeAll(corr, correlationTheorem());
  double diff = 0;
  for (int k = 0; k < kConvSamples; ++k) diff = std::max(diff, std::fabs(conv.funcFandG[k].value - corr.funcFandG[k].value));
  EXPECT_GT(diff, 0.1 * largest(conv.funcFandG, kConvSamples));

  for (int f = 0; f < shapeCount(); ++f) {
    Analysis c{}, r{};
    for (Analysis* a : {&c, &r}) {
      initialShape(*a, Curve::F, f);
      initialShape(*a, Curve::G, 1);  // the bell, symmetric about 4
    }
    bool symmetricF = true;
    for (int i = 0; i < kSamples; ++i) symmetricF = symmetricF && c.funcF[i].value == c.funcF[kSamples - 1 - i].value;
    if (!symmetricF) continue;
    computeAll(c, convolutionTheorem());
    computeAll(r, correlationTheorem());
    for (int k = 0; k < kConvSamples; ++k)
      ASSERT_NEAR(c.funcFandG[k].value, r.funcFandG[k].value, 1e-12 * largest(c.funcFandG, kConvSamples)) << f << " " << k;
  }
}

// The slide of either theorem: the shaded area at a sample position is the
// combined function's sample, and the moving copy of G lies where the row
// puts it (reflected for the convolution, as it is for the correlation).
TEST(TheoremSlide, AreaIsTheCombinedSampleAndTheCopyLiesWhereTheRowSays) {
  AppState s;
  deFault(s);
  std::mt19937 random(3);
  std::uniform_real_distribution<double> value(-1, 1);
  for (int i = 0; i < kSamples; ++i) {
    s.an.funcF[i].value = value(random);
    s.an.funcG[i].value = value(random) + 1;
  }
  for (int th = 0; th < theoremCount(); ++th) {
    const TheoremRow& row = theoremRow(th);
    computeAll(s.an, row);
    const double scale = largest(s.an.funcFandG, kConvSamples);
    SlideProduct p;
    for (int k = 1; k + 1 < kConvSamples; k += 7) {
      slideProduct(s.an, k * StepWidth, p, row);
      ASSERT_GE(p.count, 2) << row.name << " " << k;
      ASSERT_NEAR(p.area, s.an.funcFandG[k].value, 1e-12 * scale) << row.name << " " << k;
    }
    // At t = 2 the copy of G covers [0, 4] shifted by the row: the
    // convolution's G(t - tau) has G's last sample at tau = -4, the
    // correlation's G(tau + t) its first at tau = 0.
    const SlateScale k{1, 0, 1, 0, 1, 0, 6, -2};  // slate x = abscissa
    float xyz[3 * kSamples];
    movingG(s.ctl, 2.0, k, xyz, row);
    const double first = row.reflectsG ? 2.0 - s.ctl.pickG[kSamples - 1].abscissa : s.ctl.pickG[0].abscissa - 2.0;
    EXPECT_FLOAT_EQ(xyz[0], static_cast<float>(first)) << row.name;
    for (int i = 1; i < kSamples; ++i) ASSERT_GT(xyz[3 * i], xyz[3 * (i - 1)]) << row.name << ": rising abscissae";
  }
}

// * steps through the rows and back, reruns the analysis each time, names
// the sides in the legend and the strip, and u puts the theorem back.
TEST(TheoremFlag, TheKeyCyclesTheRowsAndUndoPutsItBack) {
  AppState s;
  deFault(s);
  ASSERT_EQ(s.flags.theorem, 0);
  Analysis conv = s.an;
  keyboard(s, '*');
  EXPECT_EQ(s.flags.theorem, 1);
  Analysis corr = s.an;
  computeAll(corr, correlationTheorem());
  for (int k = 0; k < kConvSamples; ++k) ASSERT_EQ(s.an.funcFandG[k].value, corr.funcFandG[k].value) << k;
  EXPECT_STREQ(curveLabel(curveRow(CurveId::FHatGHat), theoremRow(s.flags.theorem)), "conj(F^)·G^");
  EXPECT_STREQ(curveLegend(curveRow(CurveId::FG), theoremRow(s.flags.theorem)), "F#G (3)");
  EXPECT_STREQ(legendText(*flagRow(&Flags::drawfghat), theoremRow(s.flags.theorem)), "(F#G)^ (6)");
  keyboard(s, 'u');
  EXPECT_EQ(s.flags.theorem, 0);
  for (int k = 0; k < kConvSamples; ++k) ASSERT_EQ(s.an.funcFandG[k].value, conv.funcFandG[k].value) << k;
  keyboard(s, 'U');
  EXPECT_EQ(s.flags.theorem, 1);
  for (int i = 1; i < theoremCount(); ++i) keyboard(s, '*');
  EXPECT_EQ(s.flags.theorem, 0);  // round the table
  EXPECT_STREQ(curveLabel(curveRow(CurveId::FHatGHat), theoremRow(s.flags.theorem)), "F^·G^");
}

// A saved state or a link keeps the theorem and rebuilds its analysis; one
// without the field (every file written before it) loads as the convolution.
TEST(TheoremFlag, StatesAndLinksKeepItAndOldOnesAreTheConvolution) {
  AppState s;
  deFault(s);
  keyboard(s, 'g');
  keyboard(s, '*');
  const nlohmann::ordered_json saved = stateJson(s);
  ASSERT_EQ(saved.at("theorem"), 1);

  StatePatch p;
  std::string error;
  ASSERT_TRUE(parseStateText(saved.dump(), p, error)) << error;
  AppState t;
  deFault(t);
  applyPatch(t, p);
  EXPECT_EQ(t.flags.theorem, 1);
  for (int k = 0; k < kConvSamples; ++k) ASSERT_EQ(t.an.funcFandG[k].value, s.an.funcFandG[k].value) << k;

  nlohmann::ordered_json old = saved;
  old.erase("theorem");
  StatePatch q;
  ASSERT_TRUE(parseStateText(old.dump(), q, error)) << error;
  AppState u;
  deFault(u);  // --load starts from the defaults
  applyPatch(u, q);
  EXPECT_EQ(u.flags.theorem, 0);
  Analysis conv = u.an;
  computeAll(conv, convolutionTheorem());
  for (int k = 0; k < kConvSamples; ++k) ASSERT_EQ(u.an.funcFandG[k].value, conv.funcFandG[k].value) << k;

  LinkedState ls;
  ASSERT_TRUE(parseStateLink(stateLink(s, ""), ls, error)) << error;
  AppState v;
  deFault(v);
  applyPatch(v, ls.patch);
  EXPECT_EQ(v.flags.theorem, 1);
  EXPECT_NE(stateLink(s, "").find(",theorem=1"), std::string::npos);
  AppState d;
  deFault(d);
  EXPECT_EQ(stateLink(d, "").find("theorem"), std::string::npos);  // the default is left out
}

}  // namespace
