// The shared maps of the plots, the transform view's fit and vertices, and
// the slide count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "model/commands.h"
#include "plot/scales.h"
#include "model/state.h"
#include "theorems/theorem_table.h"

namespace {

class PlotScale : public ::testing::Test {
 protected:
  void SetUp() override { deFault(s); }
  AppState s;
};

TEST(PlotLin, MapsThroughScaleAndOffset) {
  EXPECT_DOUBLE_EQ(lin(2, 0.4375, 0), 0.875);
  EXPECT_DOUBLE_EQ(lin(-3, 2, 1), -5);
}

TEST(PlotLirp, TakesEndPointsOntoEndPointsIncludingReversedIntervals) {
  EXPECT_DOUBLE_EQ(lirp(0, 0, 8, -10, 10), -10);
  EXPECT_DOUBLE_EQ(lirp(8, 0, 8, -10, 10), 10);
  EXPECT_DOUBLE_EQ(lirp(4, 0, 8, -10, 10), 0);
  EXPECT_DOUBLE_EQ(lirp(-3.34, 0, -3.34, 0, 241), 241);  // exact in this evaluation order
  EXPECT_DOUBLE_EQ(lirp(1, 0, 2, 10, 0), 5);
}

TEST_F(PlotScale, FitAfterResetPutsTheDataInTheHalfAxisCube) {
  const Scale3D& c = s.scale3d;
  EXPECT_DOUBLE_EQ(c.MX_3, 0.4375);
  EXPECT_NEAR(c.BX_3, 0, 1e-12);
  // Real parts: from the lowest of (F*G)^ (about -7.4) up to the product's
  // 16 at frequency 0; the span is the cube's height and 0 stays at 0.
  double ymin = 0;
  for (const SpectrumTriple& t : s.an.funcFandGhat) ymin = std::min(ymin, t.re);
  EXPECT_NEAR(ymin, -7.43, 0.03);
  EXPECT_NEAR(c.MY_3, 1.75 / (16 - ymin), 1e-12);
  EXPECT_NEAR(c.BY_3, 0, 1e-12);
  EXPECT_NEAR(lin(16, c.MY_3, c.BY_3) - lin(ymin, c.MY_3, c.BY_3), 1.75, 1e-12);
  EXPECT_GT(lin(16, c.MY_3, c.BY_3), 1.19);  // the product's peak rises above the cube
  // Imaginary parts: +-12.5207 of the product, centred.
  EXPECT_NEAR(c.MZ_3, 1.75 / (2 * 12.5207), 1e-5);
  EXPECT_NEAR(c.BZ_3, 0, 1e-12);
}

// Every state gives a finite fit, also where an axis has no extent: even
// functions (every imaginary part 0), functions that are 0, tiny and huge
// values. The data then lies inside the cube, 0 on the axes.
TEST(PlotScaleFit, IsFiniteAndKeepsTheDataInTheCubeForFlatAndExtremeFunctions) {
  const struct {
    const char* what;
    double f, g;  // constant values of F and G (0: the function is 0)
    bool shiftGOut;
  } cases[] = {
      {"even boxes (imaginary parts 0)", 1, 1, false},
      {"G shifted out", 1, 1, true},
      {"both 0", 0, 0, false},
      {"F 0", 0, 1, false},
      {"tiny", 1e-9, 1e-9, false},
      {"huge", 1e9, 1e9, false},
      {"huge and tiny", 1e9, -1e-9, false},
  };
  for (const auto& c : cases) {
    auto s = std::make_unique<AppState>();
    deFault(*s);
    for (int k = 0; k < kSamples; ++k) {
      s->an.funcF[k].value = c.f;
      s->an.funcG[k].value = c.g;
    }
    if (c.shiftGOut)
      for (SamplePair& p : s->an.funcG) p.value = 0;
    computeAll(s->an);
    compute3DScale(s->scale3d, s->an);
    const Scale3D& m = s->scale3d;
    for (const double v : {m.MX_3, m.BX_3, m.MY_3, m.BY_3, m.MZ_3, m.BZ_3}) EXPECT_TRUE(std::isfinite(v)) << c.what;
    EXPECT_GT(m.MY_3, 0) << c.what;
    EXPECT_GT(m.MZ_3, 0) << c.what;
    const double edge = 0.5 * axis * (1 + 1e-9);
    for (const SpectrumTriple* t : {s->an.funcFhat, s->an.funcGhat, s->an.funcFandGhat, s->an.funcFhatGhat})
      for (int k = 0; k < kSamples; ++k) {
        EXPECT_LE(std::fabs(lin(t[k].im, m.MZ_3, m.BZ_3)), edge) << c.what << " " << k;
        EXPECT_LE(std::fabs(lin(t[k].freq, m.MX_3, m.BX_3)), edge) << c.what << " " << k;
      }
  }
}

TEST_F(PlotScale, SpectrumVerticesFollowTheScaleAxisByAxis) {
  float xyz[kSamples * 3];
  spectrumVertices(s.an.funcFhatGhat, kSamples, s.scale3d, xyz);
  EXPECT_FLOAT_EQ(xyz[0], -0.875f);                  // frequency -2
  EXPECT_FLOAT_EQ(xyz[3 * 120], 0.875f);             // frequency +2
  EXPECT_NEAR(xyz[3 * 60 + 1], 16 * s.scale3d.MY_3, 1e-5);  // F^.G^ at 0 is 16, on y
  for (int i = 0; i < kSamples; ++i)
    ASSERT_FLOAT_EQ(xyz[3 * i + 2], static_cast<float>(lin(s.an.funcFhatGhat[i].im, s.scale3d.MZ_3, s.scale3d.BZ_3)));
}

TEST(PlotAxes, ThreeAxesThroughTheOriginInTheirColours) {
  // real part along y (cyan), frequency along x (violet), imaginary along z (yellow)
  const int along[3] = {1, 0, 2};
  const float rgb[3][3] = {{0, 1, 1}, {0.6f, 0.2f, 1}, {1, 1, 0}};
  for (int a = 0; a < 3; ++a) {
    const Rgb c = inkColour(kAxes[a].ink, PaletteMode{});
    const float got[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
      const float reach = k == along[a] ? 1.75f : 0.0f;
      EXPECT_FLOAT_EQ(kAxes[a].from[k], -reach);
      EXPECT_FLOAT_EQ(kAxes[a].to[k], reach);
      EXPECT_FLOAT_EQ(got[k], rgb[a][k]);
    }
  }
}

TEST(PlotSlide, CountGrowsAsTheSlideMovesBelowZeroAndStopsAtTheLastSample) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double creep; int lines; } cases[] = {
      {0.0, 0},    {0.5, 0},     {1e300, 0},  {-0.01, 0},  {-0.02, 1},    {-1.0, 72},
      {-3.34, 241}, {-3.354, 241}, {-3.36, 241}, {-100, 241}, {-1e300, 241}, {-inf, 241},
      {inf, 0},    {nan, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(slideCount(c.creep), c.lines) << "creep " << c.creep;
}

TEST(PlotSlide, EveryHundredthStepOfTheSlideKeepsTheCountInRangeAndRising) {
  int previous = 0;
  double creep = 0;
  for (int step = 0; step < 400; ++step) {  // offsets 0.01 apart, as old saved states and sweeps hold them
    creep -= 0.01;
    const int n = slideCount(creep);
    ASSERT_GE(n, previous);
    ASSERT_LE(n, kConvSamples);
    previous = n;
  }
  EXPECT_EQ(previous, kConvSamples);
}

}  // namespace
