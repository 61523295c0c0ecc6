// The idle pass: torus sequencer, the '=' switch and the navigation step.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "model/commands.h"
#include "input/keyboard.h"
#include "model/slide.h"

namespace {

class FrameIdle : public ::testing::Test {
 protected:
  void SetUp() override {
    deFault(s);
    s.input.haveWindow = false;  // no window: the pass must not ask GLUT for a redisplay
  }
  // True when the pass ran the navigation step, which takes a clock reading.
  bool navigated() {
    const long long before = s.timing.lthen.seconds;
    s.timing.lthen.seconds = 0;
    idle(s);
    const bool ran = s.timing.lthen.seconds != 0;
    if (!ran) s.timing.lthen.seconds = before;
    return ran;
  }
  AppState s;
};

TEST_F(FrameIdle, EqualsKeySwitchesNavigationOffAndOnAndResetLeavesItAlone) {
  EXPECT_TRUE(navigated());
  keyboard(s, '=');
  EXPECT_FALSE(navigated());
  EXPECT_EQ(s.input.clefs['='], 0);  // the latch is used up
  EXPECT_FALSE(navigated());
  deFault(s);
  EXPECT_FALSE(navigated());
  keyboard(s, '=');
  EXPECT_TRUE(navigated());
}

TEST_F(FrameIdle, TorusSequencerAdvancesOnlyWhileMorphing) {
  const TorusModel before = s.torus;
  idle(s);
  EXPECT_EQ(s.torus.stepDone, before.stepDone);
  EXPECT_EQ(s.torus.stepIndex, before.stepIndex);
  s.flags.morph = 1;
  idle(s);
  idle(s);
  EXPECT_EQ(s.torus.stepIndex * 1000 + s.torus.stepDone, before.stepIndex * 1000 + before.stepDone + 2);
}

// A clock the test moves by hand, a frame's time at a time.
ClockReading testNow{1700000000, 0};
ClockReading testClock() { return testNow; }

TEST_F(FrameIdle, PlaybackFollowsTheClockNotTheNumberOfPasses) {
  keyboard(s, 'p');
  idle(s, testClock);  // the first pass only reads the clock
  for (int pass = 0; pass < 3; ++pass) idle(s, testClock);
  EXPECT_EQ(tForCreep(s.view.creep), 0);  // the clock stood still
  testNow.seconds += 2;
  idle(s, testClock);
  EXPECT_NEAR(tForCreep(s.view.creep), 2 * kPlaySpeedDefault, 1e-9);
  keyboard(s, 'p');
  testNow.seconds += 2;
  idle(s, testClock);
  EXPECT_NEAR(tForCreep(s.view.creep), 2 * kPlaySpeedDefault, 1e-9);  // paused
}

}  // namespace
