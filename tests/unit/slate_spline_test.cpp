// Control points, the cardinal spline and the developments of F and G.
#include "model/control_points.h"
#include "theorems/theorem_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct SlateSplineTest : ::testing::Test {
  Analysis a;
  Controls c;
  void SetUp() override {
    initialShape(a, Curve::F, 1);  // bell: every sample differs, so every change shows
    initialShape(a, Curve::G, 2);  // parabola
    computeAll(a);
    initpoints(c, a);
  }
};

TEST_F(SlateSplineTest, InitpointsCopiesSamplesAndDoublesTheEndPoints) {
  for (int i = 0; i < kSamples; ++i) {
    EXPECT_EQ(c.pickF[i].value, a.funcF[i].value) << i;
    EXPECT_EQ(c.pickF[i].abscissa, a.funcF[i].abscissa) << i;
    EXPECT_EQ(c.pickG[i].value, a.funcG[i].value) << i;
  }
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(c.controlF[k].value, a.funcF[12 * (k - 1)].value) << k;
    EXPECT_EQ(c.controlG[k].abscissa, a.funcG[12 * (k - 1)].abscissa) << k;
    EXPECT_EQ(c.controlF[k].zero, 0.0);
  }
  EXPECT_DOUBLE_EQ(c.controlF[1].abscissa, -2.0);
  EXPECT_DOUBLE_EQ(c.controlF[11].abscissa, 2.0);
  EXPECT_DOUBLE_EQ(c.controlG[11].abscissa, 6.0);
  for (const ControlPoint* p : {c.controlF, c.controlG}) {
    EXPECT_EQ(p[0].value, p[1].value);
    EXPECT_EQ(p[0].abscissa, p[1].abscissa);
    EXPECT_EQ(p[12].value, p[11].value);
    EXPECT_EQ(p[12].abscissa, p[11].abscissa);
  }
}

TEST(SlateSpline, ConstantSegmentIsConstant) {
  for (int j = 0; j <= 12; ++j) {
    const float t = static_cast<float>(j) / 12.0f;
    EXPECT_EQ(calculatecardinalspline(0.7f, 0.7f, 0.7f, 0.7f, t), 0.7f) << j;
  }
}

TEST(SlateSpline, StraightLineIsNotReproduced) {
  // P_i = 1 + 0.5 i: the segment is p + d + d (2t - 3t^2 + 2t^3).
  const float p0 = 1.0f, p1 = 1.5f, p2 = 2.0f, p3 = 2.5f;
  EXPECT_FLOAT_EQ(calculatecardinalspline(p0, p1, p2, p3, 0.0f), 1.5f);
  EXPECT_FLOAT_EQ(calculatecardinalspline(p0, p1, p2, p3, 0.5f), 1.75f);
  EXPECT_FLOAT_EQ(calculatecardinalspline(p0, p1, p2, p3, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(calculatecardinalspline(p0, p1, p2, p3, 0.25f), 1.0f + 1.34375f * 0.5f);  // the line gives 1.625
  EXPECT_FLOAT_EQ(calculatecardinalspline(p0, p1, p2, p3, 0.75f), 1.0f + 1.65625f * 0.5f);
}

TEST_F(SlateSplineTest, DevelopmentPutsKnotsOnSamplesAndWritesBack) {
  SamplePair exact[kSamples];
  for (int i = 0; i < kSamples; ++i) exact[i] = a.funcF[i];
  c.controlF[4].value = 3.0;
  calculatedevelopmentF(c, a);
  for (int k = 1; k <= 11; ++k)
    EXPECT_EQ(c.pickF[12 * (k - 1)].value, static_cast<double>(static_cast<float>(c.controlF[k].value))) << k;
  for (int i = 0; i < kSamples; ++i) {
    EXPECT_EQ(a.funcF[i].value, c.pickF[i].value) << i;
    EXPECT_EQ(a.funcF[i].abscissa, exact[i].abscissa) << i;  // abscissas untouched
  }
}

struct RaiseCase {
  int point;            // control point of F raised by delta
  std::set<int> moved;  // samples whose value must change, no others
};

std::set<int> range(int from, int to, std::set<int> except = {}) {
  std::set<int> r;
  for (int i = from; i <= to; ++i)
    if (!except.count(i)) r.insert(i);
  return r;
}

TEST_F(SlateSplineTest, RaisingAPointMovesOnlyItsSegments) {
  const RaiseCase cases[] = {
      {5, range(25, 71, {36, 60})},    // segments 2..5
      {11, range(97, 120, {108})},     // segments 8, 9 and the last sample
      {0, range(1, 11)},               // only the first segment's slope
      {12, range(109, 119)},           // only the last segment's slope
      {1, range(0, 23, {12})},
  };
  const double delta = 0.25;
  for (const auto& rc : cases) {
    SetUp();
    calculatedevelopmentF(c, a);  // the spline version of F, before the edit
    SamplePair before[kSamples];
    for (int i = 0; i < kSamples; ++i) before[i] = c.pickF[i];
    const SamplePair gBefore = a.funcG[40];
    c.controlF[rc.point].value += delta;
    calculatedevelopmentF(c, a);
    std::set<int> moved;
    for (int i = 0; i < kSamples; ++i)
      if (c.pickF[i].value != before[i].value) moved.insert(i);
    EXPECT_EQ(moved, rc.moved) << "control point " << rc.point;
    EXPECT_EQ(a.funcG[40].value, gBefore.value);
  }
}

TEST_F(SlateSplineTest, KnotSampleRisesByTheDelta) {
  calculatedevelopmentF(c, a);
  const double before = c.pickF[48].value;
  c.controlF[5].value += 0.25;
  calculatedevelopmentF(c, a);
  EXPECT_NEAR(c.pickF[48].value - before, 0.25, 1e-6);
}

TEST_F(SlateSplineTest, LastSampleFollowsControlPointEleven) {
  // Before the mend sample 120 kept its value from the derivation forever.
  c.controlG[11].value = 9.5;
  calculatedevelopmentG(c, a);
  EXPECT_EQ(c.pickG[120].value, 9.5);
  EXPECT_EQ(a.funcG[120].value, 9.5);
  c.controlG[12].value = -4.0;  // steers the slope only
  calculatedevelopmentG(c, a);
  EXPECT_EQ(a.funcG[120].value, 9.5);
}

TEST_F(SlateSplineTest, FirstDevelopmentReplacesSamplesBySpline) {
  SamplePair exact[kSamples];
  for (int i = 0; i < kSamples; ++i) exact[i] = a.funcF[i];
  calculatedevelopmentF(c, a);
  int changed = 0;
  for (int i = 0; i < kSamples; ++i)
    if (a.funcF[i].value != exact[i].value) ++changed;
  EXPECT_GT(changed, 100);  // between the knots the spline only approximates the bell
  EXPECT_NEAR(a.funcF[60].value, 1.0, 1e-7);  // the centre knot keeps its value
}

}  // namespace
