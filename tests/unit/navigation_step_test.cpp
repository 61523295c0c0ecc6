// Mouse state and the navigation step: turns, rolls, flight, the key latch.
#include "model/commands.h"
#include "input/navigation.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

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
  int cx() const { return 320; }
  int cy() const { return 240; }
  // One step after 50 ms.
  void step(unsigned paw, int xx, int yy, unsigned shif = 0) {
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
  EXPECT_EQ(s.flags.dragmode, 0);  // grabbing is the gestures' (input/gestures.h), not the callback's
  mousepushed(s, 2, 0, 11, 21, kActiveShift);
  EXPECT_EQ(s.input.PAW, 5u);
  EXPECT_EQ(s.input.SHIF, 1u);
  mousepushed(s, 0, 1, 12, 22, 3);  // release with Shift and Ctrl
  EXPECT_EQ(s.input.PAW, 4u);
  EXPECT_EQ(s.input.SHIF, 0u);      // not exactly Shift
  EXPECT_EQ(s.input.XX, 12);
  EXPECT_EQ(s.input.YY, 22);
  mousemoved(s, 300, 400);
  EXPECT_EQ(s.input.XX, 300);
  EXPECT_EQ(s.input.YY, 400);
  mousemoved(s, -40, -7);  // dragged past the left and top edges
  EXPECT_EQ(s.input.XX, -40);
  EXPECT_EQ(s.input.YY, -7);
  EXPECT_EQ(s.input.PAW, 4u);
  mousepushed(s, 1, 0, 0, 0, 0);
  EXPECT_EQ(s.flags.dragmode, 0);
  EXPECT_EQ(s.input.PAW, 6u);
}

TEST(NavigationDeadZone, OffsetsFromTheCentre) {
  struct Case { int pointer; int size; int offset; };
  const Case cases[] = {
      {325, 640, 0}, {326, 640, 6}, {315, 640, 0}, {314, 640, -6}, {320, 640, 0},
      {326, 641, 0},   // 5.5 truncates to 5
      {327, 641, 6},   // 6.5 truncates to 6
      {314, 641, -6},  // -6.5 truncates toward zero
      {0, 480, -240}, {700, 640, 380},
      // Left of or above the window, as GLUT reports while a button is held.
      {-1, 640, -321}, {-100, 640, -420}, {-3, 641, -323}, {-32768, 480, -33008},
      // A window of zero size: the centre is the corner.
      {0, 0, 0}, {5, 0, 0}, {-5, 0, 0}, {6, 0, 6}, {-6, 0, -6},
      // Offsets beyond a million pixels are held at a million.
      {-999000, 2000, -1000000}, {-999001, 2000, -1000000}, {1001000, 2000, 1000000},
      {INT_MIN, 640, -1000000}, {INT_MAX, 0, 1000000}, {INT_MAX, INT_MAX, 1000000},
      {INT_MIN, INT_MAX, -1000000}, {0, INT_MIN, 1000000}, {0, INT_MAX, -1000000},
  };
  for (const auto& c : cases) EXPECT_EQ(deadZoneOffset(c.pointer, c.size), c.offset) << c.pointer << " in " << c.size;
}

TEST_F(NavigationTest, PointerPastTheLeftOrTopEdgeTurnsLikeItsMirrorImage) {
  // Each pointer and its mirror image through the window centre (320, 240).
  struct Case { int xx, yy, mirrorX, mirrorY; };
  const Case cases[] = {
      {-100, 240, 740, 240}, {-1, 240, 641, 240}, {320, -60, 320, 540},
      {-50, -30, 690, 510}, {-32768, 240, 33408, 240},
  };
  // Yaw (about y) and pitch (about x) of the rotation block after one
  // settled step with the pointer at (xx, yy).
  const auto turnAt = [&](int xx, int yy) {
    deFault(s);
    s.flags.friz = 0;
    settle();
    step(0, xx, yy);
    const float* m = s.mats.aff;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m[i])) << xx << "," << yy << " entry " << i;
    // The block is Ry(yaw) Rx(pitch): column 2 is (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
    return std::pair{degrees(std::atan2(m[8], m[10])), degrees(std::atan2(-m[9], std::hypot(m[8], m[10])))};
  };
  for (const auto& c : cases) {
    const auto [yaw, pitch] = turnAt(c.xx, c.yy);
    const auto [mirrorYaw, mirrorPitch] = turnAt(c.mirrorX, c.mirrorY);
    // The written formula: offset times torq (0.006 degrees per pixel per step).
    const double wantYaw = std::remainder((c.xx - 320) * 0.006, 360.0);
    EXPECT_NEAR(yaw, wantYaw, 1e-3) << c.xx << "," << c.yy;
    EXPECT_NEAR(pitch, (c.yy - 240) * 0.006, 1e-3) << c.xx << "," << c.yy;
    EXPECT_NEAR(yaw, -mirrorYaw, 1e-3) << c.xx << "," << c.yy;
    EXPECT_NEAR(pitch, -mirrorPitch, 1e-3) << c.xx << "," << c.yy;
  }
}

TEST(NavigationExtremes, NoStepMakesANonFiniteMatrix) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fmax = std::numeric_limits<float>::max();
  struct Case { const char* what; int dx; double torq; double speed; float motion; float translation; bool refused; };
  const Case cases[] = {
      {"largest rates, long pause", 1000000, 1e6, 1e6, 1e6f, -4.2f, false},  // 1e18 degrees: whole turns drop
      {"turn past double range", INT_MAX, 1e308, 0.02, fmax, -4.2f, true},
      {"flight past float range", 0, 0.006, 1e300, 1, -4.2f, true},
      {"infinite speed", 0, 0.006, inf, 1, -4.2f, true},
      {"NaN turning rate", 100, nan, 0.02, 1, -4.2f, true},
      {"NaN interval", 100, 0.006, 0.02, std::numeric_limits<float>::quiet_NaN(), -4.2f, true},
      {"flight past float's edge", 0, 0.006, 1e6, 1e30f, fmax, true},
      {"scene far out, still finite", 100, 0.006, 0.02, 1, -1e30f, false},
  };
  for (const auto& c : cases)
    for (int mode : {0, 1}) {
      NavInput in{};
      in.dx = c.dx;
      in.dy = -c.dx;
      in.paw = kLeftBit | kMiddleBit;
      in.specialKey = kKeyPageUp;
      in.motion = c.motion;
      in.torq = c.torq;
      in.speed = c.speed;
      in.mode = mode;
      Mat4 aff = identity4();
      aff[14] = c.translation;
      const NavStep st = navigationIncrement(in, aff.data());
      for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(std::isfinite(st.aff[i])) << c.what << " mode " << mode << " aff " << i;
        ASSERT_TRUE(std::isfinite(st.rotation[i])) << c.what << " mode " << mode << " rotation " << i;
      }
      if (c.refused) {
        EXPECT_EQ(st.aff, aff) << c.what << " mode " << mode;
        EXPECT_EQ(st.rotation, identity4()) << c.what << " mode " << mode;
      } else {
        EXPECT_NE(st.aff, aff) << c.what << " mode " << mode;
      }
    }
}

TEST_F(NavigationTest, LargestRatesAndAWanderingPointerKeepEveryMatrixFinite) {
  for (int i = 0; i < 50000; ++i) {  // the keys, held down, go no further than the top of the range
    keyboard(s, 'Q');
    keyboard(s, 'S');
  }
  ASSERT_EQ(s.view.torq, kMaxRate);
  ASSERT_EQ(s.view.speed, kMaxRate);
  s.flags.friz = 0;
  const int pointers[][2] = {{INT_MIN, INT_MIN}, {INT_MAX, -1}, {-32768, 32767}, {0, INT_MAX}};
  for (int mode : {1, 0}) {
    s.flags.mode = mode;
    for (int i = 0; i < 400; ++i) {
      nowMs += (i % 50 == 0) ? 1'000'000'000 : 50;  // now and then a pause of days
      s.input.clefs[0] = static_cast<signed char>(kKeyUp + i % 5);
      const auto& p = pointers[i % 4];
      chaptrack(s, kLeftBit | kMiddleBit | kRightBit, p[0], p[1], i % 2, testClock);
      for (int k = 0; k < 16; ++k) {
        ASSERT_TRUE(std::isfinite(s.mats.aff[k])) << "mode " << mode << " step " << i << " aff " << k;
        ASSERT_TRUE(std::isfinite(s.mats.starmat[k])) << "mode " << mode << " step " << i << " starmat " << k;
      }
    }
  }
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
