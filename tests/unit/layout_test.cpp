// Window layout and projections of a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "model/commands.h"
#include "plot/layout.h"

namespace {

ViewParams defaults() {
  ViewParams v{};
  v = ViewParams{};
  return v;
}

TEST(LayoutViewports, PanelsOfA640By480Window) {
  EXPECT_EQ(wholeWindow(640, 480), (Viewport{0, 0, 640, 480}));
  EXPECT_EQ(leftEyeView(640, 480), (Viewport{0, 120, 320, 240}));
  EXPECT_EQ(rightEyeView(640, 480), (Viewport{320, 120, 320, 240}));
  EXPECT_EQ(slateView(640, 480), (Viewport{320, 240, 320, 240}));
  EXPECT_EQ(convolutionView(640, 480), (Viewport{320, 0, 320, 240}));
}

TEST(LayoutViewports, OddSizesDropTheRemainder) {
  EXPECT_EQ(leftEyeView(641, 483), (Viewport{0, 120, 320, 241}));
  EXPECT_EQ(rightEyeView(641, 483), (Viewport{320, 120, 320, 241}));
  EXPECT_EQ(slateView(641, 483), (Viewport{320, 241, 320, 241}));
  EXPECT_EQ(convolutionView(641, 483), (Viewport{320, 0, 320, 241}));
}

TEST(LayoutFrame, StarPassUsesTheLeftEyeOnlyInTheBinocularLayout) {
  const ViewParams v = defaults();
  EXPECT_EQ(frameLayout(640, 480, 0, v).starPass, wholeWindow(640, 480));
  EXPECT_EQ(frameLayout(640, 480, 1, v).starPass, leftEyeView(640, 480));
}

TEST(LayoutFrame, DefaultPerspectiveFrustum) {
  const FrameLayout f = frameLayout(640, 480, 0, defaults());
  ASSERT_TRUE(f.drawable);
  EXPECT_DOUBLE_EQ(f.asp, 640.0 / 480.0);
  const ViewBox& p = f.perspective;
  EXPECT_DOUBLE_EQ(p.nearVal, 0.02);
  EXPECT_DOUBLE_EQ(p.farVal, 1000);
  EXPECT_DOUBLE_EQ(p.top, 0.01);
  EXPECT_DOUBLE_EQ(p.bottom, -0.01);
  EXPECT_DOUBLE_EQ(p.right, 0.01 * 640 / 480);
  const double fovDegrees = 2 * std::atan(p.top / p.nearVal) * 180 / M_PI;
  EXPECT_NEAR(fovDegrees, 53.13, 0.01);
}

TEST(LayoutFrame, CollapsedWindowIsNotDrawable) {
  const ViewParams v = defaults();
  for (auto [w, h] : {std::pair{640, 0}, std::pair{0, 480}, std::pair{0, 0}, std::pair{-5, 480}}) {
    const FrameLayout f = frameLayout(w, h, 1, v);
    EXPECT_FALSE(f.drawable) << w << "x" << h;
    EXPECT_EQ(f.asp, 0) << w << "x" << h;
  }
}

TEST(LayoutTransformBox, ShiftedHalfAUnitRightWithNearAtZoom) {
  const ViewBox b = transformBox(defaults(), 2.0);
  EXPECT_DOUBLE_EQ(b.left, -4.2 + 0.5);
  EXPECT_DOUBLE_EQ(b.right, 4.2 + 0.5);
  EXPECT_DOUBLE_EQ(b.bottom, -2.1);
  EXPECT_DOUBLE_EQ(b.top, 2.1);
  EXPECT_DOUBLE_EQ(b.nearVal, 2.1);
  EXPECT_DOUBLE_EQ(b.farVal, 100);
  EXPECT_TRUE(orthoBoxValid(b));
}

TEST(LayoutTransformBox, ZoomsWithoutABoxAreRejected) {
  ViewParams v = defaults();
  struct Case { double zoom; bool valid; } cases[] = {
      {2.1, true}, {-2.1, true}, {0.0, false}, {100.0, false}, {150.0, true},
      {1.5e308, false}, {std::nan(""), false},
  };
  for (const Case& c : cases) {
    v.zoom = c.zoom;
    EXPECT_EQ(orthoBoxValid(transformBox(v, 4.0 / 3.0)), c.valid) << "zoom " << c.zoom;
  }
  EXPECT_TRUE(orthoBoxValid(convolutionBox()));
}

TEST(LayoutEyes, EyesLookFromMinusAndPlusHalfTheNose) {
  const ViewParams v = defaults();
  EXPECT_DOUBLE_EQ(eyeShift(v, false), 0.03);   // left eye at x = -0.03: the scene moves right
  EXPECT_DOUBLE_EQ(eyeShift(v, true), -0.03);
}

}  // namespace
