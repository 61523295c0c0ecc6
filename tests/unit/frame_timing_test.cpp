// The smoothed step interval deltat, on a test clock.
#include "model/frame_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Readings handed out in turn; counts the reads.
std::vector<ClockReading> readings;
size_t reads = 0;
// Each call moves on by one, so a test must supply at least as many readings as it lets deltat
// take.
ClockReading scripted() { return readings[reads++]; }

struct FrameTimingTest : ::testing::Test {
  FrameTiming t;
  void SetUp() override {
    readings.clear();
    reads = 0;
  }
};

TEST_F(FrameTimingTest, NoReadingGivesZeroAndReadsNoClock) {
  EXPECT_EQ(deltat(t, 0, scripted), 0.0f);
  EXPECT_EQ(reads, 0u);
}

TEST_F(FrameTimingTest, SteadyIntervalsAreApproached) {
  for (int i = 0; i < 6; ++i) readings.push_back({1000, 50 * i});
  // The sum of intervals and its weight are both halved before a new interval is added. The third
  // reading gives 0.05 / 2 + 0.05 = 0.075 over 1.5 / 2 + 1 = 1.75, and the quotient nears 0.05.
  const double want[] = {0, 0.05 / 1.5, 0.075 / 1.75, 0.0875 / 1.875, 0.09375 / 1.9375, 0.096875 / 1.96875};
  for (double w : want) EXPECT_NEAR(deltat(t, 1, scripted), w, 1e-6);
  EXPECT_NEAR(deltat(t, 0, scripted), want[5], 1e-6);  // the last value, no new reading
  EXPECT_EQ(reads, 6u);
  EXPECT_FLOAT_EQ(t.lastdeltat, 0.05f);
}

TEST_F(FrameTimingTest, MillisecondsBorrowFromSeconds) {
  readings = {{10, 950}, {11, 20}};
  deltat(t, 1, scripted);
  deltat(t, 1, scripted);
  EXPECT_FLOAT_EQ(t.lastdeltat, 0.07f);
}

TEST_F(FrameTimingTest, ClockSteppingBackMeasuresNothing) {
  // The third reading lies 0.2 s before the second and counts as 0, yet the next interval starts
  // from it: 499.9 to 500.0 is 0.1.
  readings = {{500, 0}, {500, 100}, {499, 900}, {500, 0}};
  deltat(t, 1, scripted);
  deltat(t, 1, scripted);
  EXPECT_FLOAT_EQ(t.lastdeltat, 0.1f);
  deltat(t, 1, scripted);
  EXPECT_EQ(t.lastdeltat, 0.0f);
  EXPECT_GE(t.sum, 0.0f);
  deltat(t, 1, scripted);  // measured from the stepped-back reading
  EXPECT_FLOAT_EQ(t.lastdeltat, 0.1f);
}

TEST_F(FrameTimingTest, APauseCountsAsOneLongInterval) {
  readings = {{100, 0}, {100, 50}, {105, 50}};
  deltat(t, 1, scripted);
  deltat(t, 1, scripted);
  const float after = deltat(t, 1, scripted);
  EXPECT_FLOAT_EQ(t.lastdeltat, 5.0f);
  // The earlier 0.05 is halved to 0.025, while the pause enters in full.
  EXPECT_NEAR(after, (5.0 + 0.025) / 1.75, 1e-5);
}

}  // namespace
