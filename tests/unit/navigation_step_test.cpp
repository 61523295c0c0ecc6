// Mouse state and the navigation step: turns, rolls, flight, the key latch.
#include "model/commands.h"
#include "input/navigation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/keyboard.h"

namespace {

// A test clock: each reading returns `now` in milliseconds.
long long nowMs = 0;
ClockReading testClock() { return {nowMs / 1000, static_cast<int>(nowMs % 1000)}; }

double degrees(double rad) { return rad * 180.0 / std::acos(-1.0); }

struct NavigationTest : ::testing::Test {
  AppState s;
  void SetUp() override {
    deFault(s);
    s.timing = FrameTiming{};
    s.input.xwide = 640;
    s.input.yhigh = 480;
    nowMs = 1'000'000'000;
  }
  unsigned cx() const { return 320; }
  unsigned cy() const { return 240; }
  // One step after 50 ms.
  void step(unsigned paw, unsigned xx, unsigned yy, unsigned shif = 0) {
    nowMs += 50;
    chaptrack(s, paw, xx, yy, shif, testClock);
  }
  // Steps at 20 per second with the pointer centred until motion is 1.
  void settle() {
    for (int i = 0; i < 40; ++i) step(0, cx(), cy());
  }
};

TEST_F(NavigationTest, MouseCallbacksRecordState) {
  mousepushed(s, 0, 0, 10, 20, 0);
  EXPECT_EQ(s.input.PAW, 1u);
  EXPECT_EQ(s.flags.dragmode, 1);
  mousepushed(s, 2, 0, 11, 21, kActiveShift);
  EXPECT_EQ(s.input.PAW, 5u);
  EXPECT_EQ(s.input.SHIF, 1u);
  EXPECT_EQ(s.flags.dragmode, 0);  // every press switches
  mousepushed(s, 0, 1, 12, 22, 3);  // release with Shift and Ctrl
  EXPECT_EQ(s.input.PAW, 4u);
  EXPECT_EQ(s.input.SHIF, 0u);      // not exactly Shift
  EXPECT_EQ(s.flags.dragmode, 0);   // releases do not switch
  EXPECT_EQ(s.input.XX, 12u);
  EXPECT_EQ(s.input.YY, 22u);
  mousemoved(s, 300, 400);
  EXPECT_EQ(s.input.XX, 300u);
  EXPECT_EQ(s.input.YY, 400u);
  EXPECT_EQ(s.input.PAW, 4u);
  mousepushed(s, 1, 0, 0, 0, 0);  // the navigation button switches drag mode too
  EXPECT_EQ(s.flags.dragmode, 1);
  EXPECT_EQ(s.input.PAW, 6u);
}

TEST(NavigationDeadZone, OffsetsFromTheCentre) {
  struct Case { unsigned pointer; int size; int offset; };
  const Case cases[] = {
      {325, 640, 0}, {326, 640, 6}, {315, 640, 0}, {314, 640, -6}, {320, 640, 0},
      {326, 641, 0},   // 5.5 truncates to 5
      {327, 641, 6},   // 6.5 truncates to 6
      {314, 641, -6},  // -6.5 truncates toward zero
      {0, 480, -240}, {700, 640, 380},
  };
  for (const auto& c : cases) EXPECT_EQ(deadZoneOffset(c.pointer, c.size), c.offset) << c.pointer << " in " << c.size;
}

TEST_F(NavigationTest, FrozenByDefault) {
  settle();
  const AppState before = s;
  step(kLeftBit | kRightBit, 600, 50);
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(s.mats.aff[i], before.mats.aff[i]) << i;
}

TEST_F(NavigationTest, FirstStepOnlyRollsAndUsesUpTheKey) {
  s.flags.friz = 0;
  s.input.clefs[0] = kKeyUp;
  chaptrack(s, kLeftBit | kMiddleBit, 600, 50, 0, testClock);
  EXPECT_EQ(s.input.clefs[0], 0);
  const float* m = s.mats.aff;
  EXPECT_NEAR(degrees(std::atan2(m[1], m[0])), 1.0, 1e-5);  // the roll is per step, unscaled
  EXPECT_NEAR(m[8], 0, 1e-7);   // no turn about y
  EXPECT_NEAR(m[9], 0, 1e-7);   // no turn about x
  EXPECT_FLOAT_EQ(m[12], 0);
  EXPECT_FLOAT_EQ(m[13], 0);    // UP moved nothing
  EXPECT_FLOAT_EQ(m[14], -4.2f);  // middle button flew nowhere
}

TEST_F(NavigationTest, PointerRightTurnsSixTenthsOfADegreePerStep) {
  s.flags.friz = 0;
  settle();
  step(0, cx() + 100, cy());
  const float* m = s.mats.aff;
  EXPECT_NEAR(degrees(std::atan2(m[8], m[0])), 0.6, 1e-4);
  EXPECT_NEAR(m[9], 0, 1e-6);
  // The torus model was handed the new matrix.
  for (int r = 0; r < 3; ++r) {
    const double want = m[r] * s.torus.light[0] + m[4 + r] * s.torus.light[1] + m[8 + r] * s.torus.light[2];
    EXPECT_NEAR(s.torus.eyeLight[r], want, 1e-5) << r;
  }
}

TEST_F(NavigationTest, TurnModeKeepsTheSceneOriginInPlace) {
  s.flags.friz = 0;
  s.mats.aff[12] = 0.7f;
  s.mats.aff[13] = -0.3f;
  settle();
  for (int i = 0; i < 30; ++i) step(kLeftBit, cx() + 150, cy() - 90);
  EXPECT_NEAR(s.mats.aff[12], 0.7f, 1e-5);
  EXPECT_NEAR(s.mats.aff[13], -0.3f, 1e-5);
  EXPECT_NEAR(s.mats.aff[14], -4.2f, 1e-5);
  EXPECT_LT(s.mats.aff[0], 0.95f);  // but it has turned
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.mats.starmat[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
}

TEST_F(NavigationTest, FlyModeTurnsAboutTheEyeAndTurnsTheStars) {
  s.flags.friz = 0;
  s.flags.mode = 0;
  settle();
  step(kRightBit, cx() + 100, cy() + 60);
  step(kRightBit, cx() + 100, cy() + 60);
  // aff started as a pure translation, so its rotation block is R2 R1, as
  // must be starmat; the stars take no translation.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row)
      EXPECT_NEAR(s.mats.starmat[col * 4 + row], s.mats.aff[col * 4 + row], 1e-6) << col << row;
  EXPECT_FLOAT_EQ(s.mats.starmat[12], 0);
  EXPECT_FLOAT_EQ(s.mats.starmat[14], 0);
  EXPECT_NE(s.mats.starmat[0], 1.0f);
  // Turning about the eye swings the scene origin sideways.
  EXPECT_GT(std::abs(s.mats.aff[12]), 0.05f);
  EXPECT_NEAR(std::hypot(s.mats.aff[12], s.mats.aff[13], s.mats.aff[14]), 4.2, 1e-4);

  s.flags.friz = 1;
  const AppState before = s;
  step(kRightBit, cx() + 100, cy() + 60);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.mats.starmat[i], before.mats.starmat[i]) << i;
}

TEST_F(NavigationTest, Rolls) {
  struct Case { unsigned paw; unsigned shif; double angle; };
  const Case cases[] = {
      {kLeftBit, 0, 1}, {kRightBit, 0, -1}, {kLeftBit | kRightBit, 0, 0},
      {kLeftBit, 1, 10}, {kRightBit, 1, -10}, {kLeftBit | kRightBit, 1, 0},
  };
  for (const auto& c : cases) {
    deFault(s);
    s.flags.friz = 0;
    step(c.paw, cx(), cy(), c.shif);
    EXPECT_NEAR(degrees(std::atan2(s.mats.aff[1], s.mats.aff[0])), c.angle, 1e-4) << c.paw << " shift " << c.shif;
  }
}

TEST_F(NavigationTest, MiddleButtonFliesAlongTheLineOfSight) {
  settle();
  step(kMiddleBit, cx(), cy());
  EXPECT_NEAR(s.mats.aff[14], -4.2 + 0.02, 1e-5);
  step(kMiddleBit, cx(), cy(), 1);
  EXPECT_NEAR(s.mats.aff[14], -4.2, 1e-5);
}

TEST_F(NavigationTest, SpecialKeysMoveOnceThenClear) {
  struct Case { int key; float x, y, z; bool consumed; };
  const Case cases[] = {
      {kKeyUp, 0, 1, 0, true}, {kKeyDown, 0, -1, 0, true},
      {kKeyLeft, -1, 0, 0, true}, {kKeyRight, 1, 0, 0, true},
      {kKeyPageUp, 0, 0, 1, true}, {kKeyPageDown, 0, 0, -1, true},
      {kKeyF1, 0, 0, 0, false}, {kKeyHome, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    deFault(s);
    settle();
    s.input.clefs[0] = static_cast<signed char>(c.key);
    step(0, cx(), cy());
    EXPECT_NEAR(s.mats.aff[12], 0.02 * c.x, 1e-5) << c.key;
    EXPECT_NEAR(s.mats.aff[13], 0.02 * c.y, 1e-5) << c.key;
    EXPECT_NEAR(s.mats.aff[14], -4.2 + 0.02 * c.z, 1e-5) << c.key;
    EXPECT_EQ(s.input.clefs[0], c.consumed ? 0 : c.key) << c.key;
    step(0, cx(), cy());  // the press acts once
    EXPECT_NEAR(s.mats.aff[12], 0.02 * c.x, 1e-5) << c.key;
    EXPECT_NEAR(s.mats.aff[13], 0.02 * c.y, 1e-5) << c.key;
  }
}

TEST_F(NavigationTest, SpeedScalesWithTheMeasuredInterval) {
  settle();
  for (int i = 0; i < 40; ++i) {  // steps at 10 per second: twice the flight per step
    nowMs += 100;
    chaptrack(s, 0, cx(), cy(), 0, testClock);
  }
  const float z = s.mats.aff[14];
  nowMs += 100;
  chaptrack(s, kMiddleBit, cx(), cy(), 0, testClock);
  EXPECT_NEAR(s.mats.aff[14] - z, 0.04, 1e-5);
}

}  // namespace
