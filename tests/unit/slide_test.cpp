// The slide as a convolution: position t and its mapping to the slide
// offset, the integrand's polygon and area against the convolution, and
// playback by the clock through the keys p, < and >.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "input/keyboard.h"
#include "model/commands.h"
#include "model/slide.h"
#include "plot/scales.h"
#include "theorems/theorem_table.h"

namespace {

// Every sample position: t lands exactly on it after a round trip through
// creep, and the fill then lights every sample up to and including t's.
TEST(SlidePosition, RoundTripLandsOnEverySampleAndLightsItsLine) {
  for (int k = 0; k < kConvSamples; ++k) {
    const double t = k * StepWidth;
    const double creep = creepForT(t);
    ASSERT_EQ(tForCreep(creep), t) << "sample " << k;
    ASSERT_EQ(slideCount(creep), k + 1) << "sample " << k;
    ASSERT_LE(creep, 0);
  }
  EXPECT_DOUBLE_EQ(creepForT(kSlideEnd), kCreepFull);
}

// The slide stands on the sample whose line ends the fill, whatever the
// offset: old saved states and sweeps hold offsets between samples.
TEST(SlidePosition, ShowsTheLastLitSampleForAnyOffset) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double creep, t; } cases[] = {
      {0, 0},   {0.5, 0},   {nan, 0},   {-0.01, 0},          // no line lit yet: at the start
      {-0.02, 0},                                           // one line (1.44 lit): sample 0
      {-1.67, 119 * StepWidth},                             // 120.5 lit: sample 119, not 119.5
      {creepForT(4) * 0.9999, 119 * StepWidth},             // a hair short of t = 4's line
      {kCreepFull, kSlideEnd}, {-3.36, kSlideEnd},   {-1e300, kSlideEnd},
  };
  for (const Case& c : cases) EXPECT_EQ(tForCreep(c.creep), c.t) << "creep " << c.creep;
  // For any offset t is a whole sample, the one slideCount's fill ends on.
  for (int i = 0; i <= 3340; ++i) {
    const double creep = -i * 0.001;
    const double t = tForCreep(creep);
    ASSERT_EQ(t, std::max(slideCount(creep) - 1, 0) * StepWidth) << creep;
    ASSERT_EQ(t, std::round(t / StepWidth) * StepWidth) << creep;
  }
}

TEST(SlidePosition, APositionGoesToTheNearestSampleInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double t, nearest, atOrBefore; } cases[] = {
      {0, 0, 0},
      {4, 120 * StepWidth, 120 * StepWidth},
      {4.01, 120 * StepWidth, 120 * StepWidth},
      {4.02, 121 * StepWidth, 120 * StepWidth},            // 120.6 samples
      {120 * StepWidth - 1e-12, 120 * StepWidth, 120 * StepWidth},  // a rounding short of a sample is on it
      {0.1, 3 * StepWidth, 3 * StepWidth},
      {-5, 0, 0},       {nan, 0, 0},
      {8.01, kSlideEnd, kSlideEnd}, {167, kSlideEnd, kSlideEnd}, {1e300, kSlideEnd, kSlideEnd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestSample(c.t), c.nearest) << c.t;
    EXPECT_EQ(sampleAtOrBefore(c.t), c.atOrBefore) << c.t;
    EXPECT_EQ(tForCreep(creepForT(c.t)), c.nearest) << c.t;
  }
}

TEST(SlidePosition, NeighbourSamplesStepOneAtATimeAndStopAtTheEnds) {
  EXPECT_EQ(neighbourSample(0, +1), StepWidth);
  EXPECT_EQ(neighbourSample(0, -1), 0);
  EXPECT_EQ(neighbourSample(3 * StepWidth, +1), 4 * StepWidth);
  EXPECT_EQ(neighbourSample(3 * StepWidth, -1), 2 * StepWidth);
  EXPECT_EQ(neighbourSample(3.5 * StepWidth, +1), 4 * StepWidth);  // between samples: the next one
  EXPECT_EQ(neighbourSample(3.5 * StepWidth, -1), 3 * StepWidth);
  EXPECT_EQ(neighbourSample(kSlideEnd, +1), kSlideEnd);
  EXPECT_EQ(neighbourSample(50, -1), 239 * StepWidth);
}

class SlideShapes : public ::testing::TestWithParam<int> {};

// For every pair of built-in shapes: on each sample position the area under
// F(tau) G(t - tau) is the convolution's sample (same trapezoid sum), and
// (F*G)(t) is that sample exactly.
TEST_P(SlideShapes, AreaEqualsTheConvolutionOnEverySample) {
  Analysis a{};
  initialShape(a, Curve::F, GetParam() / shapeCount());
  initialShape(a, Curve::G, GetParam() % shapeCount());
  computeAll(a);
  SlideProduct p;
  for (int k = 0; k < kConvSamples; ++k) {
    const double t = k * StepWidth;
    slideProduct(a, t, p);
    ASSERT_NEAR(p.area, a.funcFandG[k].value, 1e-9) << "k " << k;
    ASSERT_EQ(convolutionAt(a, t), a.funcFandG[k].value);
  }
}
INSTANTIATE_TEST_SUITE_P(AllPairs, SlideShapes, ::testing::Range(0, shapeCount() * shapeCount()));

// Rough hand-made functions (random samples, signs mixed): wherever the
// slide stands the shaded area and the readout's (F*G)(t) are one number.
// Between samples they would not be: the polygon's trapezoids through the
// break points of both grids differ from the line joining two convolution
// samples by far more than rounding (the fault this guards against).
TEST(SlideShapes, AreaEqualsTheReadoutForRoughFunctionsWhereverTheSlideStands) {
  std::mt19937 random(19);
  std::uniform_real_distribution<double> value(-1, 1);
  std::uniform_real_distribution<double> offset(-3.5, 0.2);
  for (int trial = 0; trial < 20; ++trial) {
    Analysis a{};
    for (int i = 0; i < kSamples; ++i) {
      a.funcF[i] = {value(random), i * StepWidth - 2};
      a.funcG[i] = {trial % 2 ? value(random) : std::abs(value(random)) * 50, i * StepWidth + 2};
    }
    computeAll(a);
    double largest = 0;
    for (const SamplePair& p : a.funcFandG) largest = std::max(largest, std::fabs(p.value));
    SlideProduct p;
    double worstBetween = 0;
    for (int i = 0; i < 400; ++i) {
      const double creep = offset(random);
      const double t = tForCreep(creep);
      slideProduct(a, t, p);
      ASSERT_NEAR(p.area, convolutionAt(a, t), 1e-9 * largest) << "trial " << trial << " creep " << creep;
      const double between = t + 0.5 * StepWidth;  // where the slide never stands
      slideProduct(a, between, p);
      worstBetween = std::max(worstBetween, std::fabs(p.area - convolutionAt(a, between)));
    }
    EXPECT_GT(worstBetween, 1e-4 * largest) << "trial " << trial;  // the fixture is rough enough to tell
  }
}

TEST(SlideProduct, PolygonCoversTheOverlapWithTheProductAtEachPoint) {
  Analysis a{};
  initialShape(a, Curve::F, 3);  // x + 2 on -2..2
  initialShape(a, Curve::G, 2);  // x^2 on 2..6
  computeAll(a);
  SlideProduct p;
  const double t = 3.3712;  // between samples
  slideProduct(a, t, p);
  ASSERT_GE(p.count, 2);
  EXPECT_DOUBLE_EQ(p.tau[0], -2);          // F's left end; G reaches to t - 6 < -2
  EXPECT_DOUBLE_EQ(p.tau[p.count - 1], t - 2);  // G's left end seen through the mirror
  for (int i = 0; i < p.count; ++i) {
    if (i > 0) {
      ASSERT_GT(p.tau[i], p.tau[i - 1]);
    }
    const double x = t - p.tau[i];
    // Both shapes are straight between samples, so the product is exact here
    // up to the parabola's chord error (at most (1/30)^2 / 4).
    EXPECT_NEAR(p.product[i], (p.tau[i] + 2) * x * x, 4 * 6 * 0.25 / 900 + 1e-12) << i;
  }
  // Break points of both grids: F's 1/30 steps and G's, offset between them.
  EXPECT_GT(p.count, 2 * static_cast<int>((t - 2 + 2) * 30) - 2);
}

TEST(SlideProduct, AreaAnywhereForShapesThatTheTrapezoidRuleGetsExactly) {
  Analysis a{};
  initialShape(a, Curve::F, 0);  // F = 1, G = 1: the area is the overlap's length, 4 - |t - 4|
  initialShape(a, Curve::G, 0);
  computeAll(a);
  SlideProduct p;
  for (double t : {0.0, 0.01, 1.234567, 3.99, 4.0, 6.66, 7.999, 8.0}) {
    slideProduct(a, t, p);
    EXPECT_NEAR(p.area, 4 - std::fabs(t - 4), 1e-12) << t;
  }
  for (double t : {-0.5, 8.5, std::numeric_limits<double>::quiet_NaN()}) {  // no overlap
    slideProduct(a, t, p);
    EXPECT_EQ(p.count, 0) << t;
    EXPECT_EQ(p.area, 0) << t;
  }
  slideProduct(a, 0, p);  // F and the mirrored G touch in one point
  EXPECT_EQ(p.count, 1);
}

TEST(SlideProduct, HalfWayWithTwoLinesIsTheConvolutionNotTheCorrelation) {
  Analysis a{};
  initialShape(a, Curve::F, 3);
  initialShape(a, Curve::G, 3);
  computeAll(a);
  SlideProduct p;
  slideProduct(a, 4, p);
  // Integral of (tau + 2)(6 - tau) over -2..2 is 128/3; the correlation,
  // (tau + 2)(tau + 6), would give 160/3.
  EXPECT_NEAR(p.area, 128.0 / 3, 0.01);
  EXPECT_NEAR(convolutionAt(a, 4), 128.0 / 3, 0.01);
}

TEST(SlideProduct, ValueBetweenSamplesIsOnTheStraightLineBetweenThem) {
  Analysis a{};
  initialShape(a, Curve::F, 1);
  initialShape(a, Curve::G, 2);
  computeAll(a);
  const double t = (100 + 0.25) * StepWidth;
  EXPECT_NEAR(convolutionAt(a, t), 0.75 * a.funcFandG[100].value + 0.25 * a.funcFandG[101].value, 1e-9);
  EXPECT_EQ(convolutionAt(a, -1), 0);
  EXPECT_EQ(convolutionAt(a, 9), 0);
}

// A reading of the clock the tests hand to the playback.
ClockReading at(double seconds) {
  const long long ms = std::llround(seconds * 1000);
  return {1700000000 + ms / 1000, static_cast<int>(ms % 1000)};
}

class Playback : public ::testing::Test {
 protected:
  void SetUp() override { deFault(s); }
  double t() const { return tForCreep(s.view.creep); }
  // Advances the clock from `from` to `to` seconds in steps of `frame`.
  void run(double from, double to, double frame) {
    for (double now = from; now <= to + 1e-9; now += frame) advancePlayback(s, at(now));
  }
  AppState s;
};

TEST_F(Playback, FourSecondsAtTheDefaultSpeedMoveFourUnitsAtAnyFrameRate) {
  for (double frame : {1.0 / 60, 1.0 / 7, 0.5}) {
    deFault(s);
    keyboard(s, 'p');
    EXPECT_TRUE(s.play.playing);
    run(10, 14, frame);
    EXPECT_NEAR(t(), 4, StepWidth) << "frame " << frame;
    EXPECT_EQ(t(), sampleAtOrBefore(t())) << "frame " << frame;
    EXPECT_TRUE(s.play.playing);
  }
}

// The slowest speed at a fast frame rate moves less than a sample a frame:
// the playback's own position still gets it through every sample in turn,
// and what shows is always a sample.
TEST_F(Playback, SlowPlaybackAtAFastFrameRateVisitsEverySampleInTurn) {
  keyboard(s, 'p');
  for (int i = 0; i < 10; ++i) keyboard(s, '<');
  ASSERT_EQ(s.play.speed, kPlaySpeedMin);
  int lastSample = 0;
  for (double now = 0; now <= 64.0 + 1e-9; now += 1.0 / 240) {
    advancePlayback(s, at(now));
    const double k = t() / StepWidth;
    ASSERT_EQ(k, std::round(k)) << now;
    ASSERT_TRUE(k == lastSample || k == lastSample + 1) << now << " at sample " << k;
    lastSample = static_cast<int>(k);
  }
  EXPECT_EQ(lastSample, 30);  // 64 s at 1/64 t per second: t = 1
}

TEST_F(Playback, StopsAtTheEndAndStartsAgainFromZero) {
  setSlidePosition(s, 7);
  keyboard(s, 'p');
  run(0, 3, 0.1);
  EXPECT_EQ(t(), kSlideEnd);
  EXPECT_FALSE(s.play.playing);
  EXPECT_EQ(slideCount(s.view.creep), kConvSamples);
  keyboard(s, 'p');
  EXPECT_EQ(t(), 0);
  EXPECT_TRUE(s.play.playing);
  run(5, 6, 0.25);
  EXPECT_NEAR(t(), 1, 1e-9);
}

TEST_F(Playback, PauseHoldsAndAClockThatGoesBackMovesNothing) {
  keyboard(s, 'p');
  run(0, 1, 0.5);
  EXPECT_NEAR(t(), 1, 1e-9);
  keyboard(s, 'p');  // pause
  run(1, 3, 0.5);
  EXPECT_NEAR(t(), 1, 1e-9);
  keyboard(s, 'p');  // resume: the time paused does not count
  run(20, 21, 0.5);
  EXPECT_NEAR(t(), 2, 1e-9);
  advancePlayback(s, at(15));  // backwards
  EXPECT_NEAR(t(), 2, 1e-9);
  advancePlayback(s, at(15.5));
  EXPECT_NEAR(t(), 2.5, 1e-9);
}

TEST_F(Playback, AngleKeysChangeTheSpeedWhilePlayingAndStepWhilePaused) {
  keyboard(s, 'p');
  keyboard(s, '>');
  keyboard(s, '>');
  EXPECT_DOUBLE_EQ(s.play.speed, 4);
  keyboard(s, '<');
  EXPECT_DOUBLE_EQ(s.play.speed, 2);
  run(0, 1, 0.1);
  EXPECT_NEAR(t(), 2, 1e-9);
  for (int i = 0; i < 20; ++i) keyboard(s, '>');
  EXPECT_DOUBLE_EQ(s.play.speed, kPlaySpeedMax);
  for (int i = 0; i < 40; ++i) keyboard(s, '<');
  EXPECT_DOUBLE_EQ(s.play.speed, kPlaySpeedMin);

  keyboard(s, 'p');  // paused at t = 2: the keys step by a sample
  const double before = s.play.speed;
  keyboard(s, '>');
  EXPECT_EQ(t(), 61 * StepWidth);
  keyboard(s, '<');
  keyboard(s, '<');
  EXPECT_EQ(t(), 59 * StepWidth);
  EXPECT_EQ(s.play.speed, before);
}

TEST_F(Playback, SlideKeysStillMoveItWhilePlayingAndResetStopsIt) {
  keyboard(s, 'p');
  run(0, 1, 0.5);
  for (int i = 0; i < 30; ++i) keyboard(s, 'm');
  const double moved = t();
  EXPECT_NEAR(moved, 2, 1e-12);  // thirty samples on
  run(1.5, 2, 0.5);
  EXPECT_NEAR(t(), moved + 1, 1e-9);  // playback goes on from where m left it
  keyboard(s, '>');
  keyboard(s, 'z');
  EXPECT_FALSE(s.play.playing);
  EXPECT_EQ(s.play.speed, kPlaySpeedDefault);
  EXPECT_EQ(s.view.creep, 0);
}

TEST_F(Playback, NothingMovesWithoutPlayAndTheFirstReadingOnlySetsTheClock) {
  run(0, 5, 0.5);
  EXPECT_EQ(s.view.creep, 0);
  keyboard(s, 'p');
  advancePlayback(s, at(100));
  EXPECT_EQ(t(), 0);
  advancePlayback(s, at(100.25));
  EXPECT_EQ(t(), 7 * StepWidth);  // 0.25 is 7.5 samples: the slide shows the 7th, the one it passed
}

// m and M step one sample a press from the first press on, and stop at the
// ends without changing anything.
TEST_F(Playback, EveryPressOfMMovesOneSampleAndStopsAtTheEnds) {
  keyboard(s, 'M');  // at the start with no line lit: nothing to go back to
  EXPECT_EQ(s.view.creep, 0);
  for (int press = 1; press < kConvSamples; ++press) {
    keyboard(s, 'm');
    ASSERT_EQ(t(), press * StepWidth) << press;
    ASSERT_EQ(slideCount(s.view.creep), press + 1) << press;
  }
  const double end = s.view.creep;
  keyboard(s, 'm');
  EXPECT_EQ(s.view.creep, end);
  EXPECT_EQ(t(), kSlideEnd);
  for (int press = 1; press < kConvSamples; ++press) {
    keyboard(s, 'M');
    ASSERT_EQ(t(), (kConvSamples - 1 - press) * StepWidth) << press;
  }
  EXPECT_EQ(t(), 0);
  EXPECT_EQ(slideCount(s.view.creep), 1);
}

// A number typed before m or M puts the slide at that t, on the nearest
// sample; out of 0 .. 8 it stops at the nearer end.
TEST_F(Playback, ANumberBeforeMPutsTheSlideThere) {
  struct Case { const char* keys; double t; } cases[] = {
      {"4m", 4},          {"4M", 4},          {"0.1m", 3 * StepWidth}, {"4.016m", 4},  // 120.48 samples
      {"167m", kSlideEnd}, {"-3m", 0},        {".5M", 0.5},            {"8m", kSlideEnd},
      {"4mm", 121 * StepWidth},                // the number is used once; the next m steps
      {"4m2M", 2},        {"0m", 0},
  };
  for (const Case& c : cases) {
    deFault(s);
    setSlidePosition(s, 6);
    for (const char* k = c.keys; *k; ++k) keyboard(s, static_cast<unsigned char>(*k));
    EXPECT_NEAR(t(), c.t, 1e-12) << c.keys;
    EXPECT_EQ(t(), sampleAtOrBefore(t())) << c.keys;
    EXPECT_FALSE(s.prefix.hasnumber) << c.keys;
  }
}

}  // namespace
