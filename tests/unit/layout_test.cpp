// Window layout and projections of a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <algorithm>

#include "model/commands.h"
#include "plot/layout.h"
#include "model/state.h"

namespace {

// Value-initialising leaves each ViewParams member at its default, so the literal numbers expected
// in these tests move with those defaults.
ViewParams defaults() {
  ViewParams v{};
  v = ViewParams{};
  return v;
}

// A Viewport is x, y, width, height with y growing upwards: the slate at y = 240 lies above the
// convolution at y = 0. The eyes are half the window high and start a quarter up, 480 / 4 = 120,
// which centres them.
TEST(LayoutViewports, PanelsOfA640By480Window) {
  EXPECT_EQ(wholeWindow(640, 480), (Viewport{0, 0, 640, 480}));
  EXPECT_EQ(leftEyeView(640, 480), (Viewport{0, 120, 320, 240}));
  EXPECT_EQ(rightEyeView(640, 480), (Viewport{320, 120, 320, 240}));
  EXPECT_EQ(slateView(640, 480), (Viewport{320, 240, 320, 240}));
  EXPECT_EQ(convolutionView(640, 480), (Viewport{320, 0, 320, 240}));
}

// Integer division sets the sizes: 641 / 2 = 320, 483 / 2 = 241 and 483 / 4 = 120. Two panels of
// 241 rows reach row 482, so the top row and the last column belong to no panel.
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
  // Half the height over the near distance is 0.01 / 0.02 = 0.5, and 2 * atan(0.5) is 53.13
  // degrees, the vertical angle of view.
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

// The half height is 2.1 and the half width 2.1 * 2.0 = 4.2; adding the shift of 0.5 gives left =
// -3.7 and right = 4.7.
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
  // A box is refused when two opposite planes coincide or a plane is not finite. Zoom 0 has no
  // width or height, and 100 puts near on the far plane at 100. At 1.5e308 the width overflows a
  // double. Swapped planes are accepted: -2.1 mirrors the box and 150 puts near beyond far.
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
  // The shift moves the scene, so its sign is opposite to the eye's position: the right eye is at
  // x = 0.03.
  EXPECT_DOUBLE_EQ(eyeShift(v, true), -0.03);
}

}  // namespace

namespace {

bool insideOf(const Viewport& inner, const Viewport& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so panels that only share an edge do not overlap: one over rows 0 to
// 239 and one starting at 240 pass. An empty viewport strictly inside another still counts as
// overlapping.
bool overlapping(const Viewport& a, const Viewport& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Phones and tablets in device pixels (CSS size times the pixel ratio),
// laptops and desktops, each with and without a control strip's band.
TEST(PanelLayout, EveryPanelInsideThePictureAboveTheBand) {
  struct Case { int w, h; bool stacked; };
  // The whole window decides the stacking, not what the band leaves: 768x1024 stays stacked with a
  // band of 300, though its picture is then 768x724. A square window is not stacked.
  const Case cases[] = {{640, 480, false},   {1366, 768, false}, {1920, 1080, false}, {1170, 2532, true},
                        {2532, 1170, false}, {1536, 2048, true}, {768, 1024, true},   {390, 844, true},
                        {500, 500, false},   {3, 7, true}};
  for (const Case& c : cases)
    for (int band : {0, 44, 132, 300}) {
      const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " band " + std::to_string(band);
      const PanelLayout p = panelLayout(c.w, c.h, band);
      EXPECT_EQ(p.stacked, c.stacked) << what;
      // The picture keeps at least one row however high the band is: 3x7 with a band of 44 gives
      // kept = 6 and a picture one row high.
      const int kept = std::min(band, c.h - 1);
      EXPECT_EQ(p.picture, (Viewport{0, kept, c.w, c.h - kept})) << what;
      for (const Viewport& v : {p.transform, p.leftEye, p.rightEye, p.slate, p.convolution})
        EXPECT_TRUE(insideOf(v, p.picture)) << what;
      EXPECT_FALSE(overlapping(p.slate, p.convolution)) << what;
      EXPECT_FALSE(overlapping(p.leftEye, p.rightEye)) << what;
      // Only the stacked layout keeps the 3D view clear of the other two; in a wide window it
      // fills the picture and they lie over it.
      if (c.stacked) {  // one above the other, full width, the 3D view lowest
        EXPECT_FALSE(overlapping(p.slate, p.transform)) << what;
        EXPECT_FALSE(overlapping(p.convolution, p.transform)) << what;
        if (p.picture.h >= 3) {  // a picture of a row or two has empty panels
          EXPECT_GT(p.slate.y, p.convolution.y) << what;
          EXPECT_GT(p.convolution.y, p.transform.y) << what;
        }
        EXPECT_EQ(p.slate.w, c.w) << what;
      }
      // Each frustum is made for its viewport's shape, so nothing is stretched.
      const auto aspect = [](const Viewport& v) { return v.h > 0 ? double(v.w) / v.h : 1.0; };
      // The quotient makes the tolerance relative, 2 percent. Low panels are left out because
      // whole pixels are too coarse there: one row in ten already changes the shape by 10 percent.
      if (p.slate.h > 10) {
        EXPECT_NEAR(p.slateAspect / aspect(p.slate), 1, 0.02) << what;
      }
      if (p.transform.h > 10) {
        EXPECT_NEAR(p.transformAspect / aspect(p.transform), 1, 0.02) << what;
      }
      if (p.leftEye.h > 10) {
        EXPECT_NEAR(p.eyeAspect / aspect(p.leftEye), 1, 0.02) << what;
      }
    }
}

TEST(PanelLayout, WithoutABandTheWideWindowKeepsItsQuarters) {
  for (auto [w, h] : {std::pair{640, 480}, std::pair{641, 483}, std::pair{1920, 1080}}) {
    const PanelLayout p = panelLayout(w, h);
    EXPECT_EQ(p.transform, wholeWindow(w, h));
    EXPECT_EQ(p.slate, (Viewport{w / 2, h / 2, w / 2, h / 2}));
    EXPECT_EQ(p.convolution, (Viewport{w / 2, 0, w / 2, h / 2}));
    EXPECT_EQ(p.leftEye, (Viewport{0, h / 4, w / 2, h / 2}));
    // The aspect comes from the undivided window, so at 641x483 it is 641 / 483 = 1.3271, while
    // the slate's own 320 / 241 is 1.3278.
    EXPECT_DOUBLE_EQ(p.slateAspect, double(w) / h);  // the frame's frustum, as before
  }
  // A window without width gives empty panels at the origin, not raised by the band, and an aspect
  // of 1 that is still usable as a divisor.
  const PanelLayout none = panelLayout(0, 480, 40);
  EXPECT_EQ(none.slate, (Viewport{0, 0, 0, 0}));
  EXPECT_EQ(none.slateAspect, 1);
}

TEST(PanelLayout, TheFrameLayoutsFrustaFollowThePanels) {
  ViewParams v{};
  const FrameLayout f = frameLayout(1170, 2532, 0, v, 132);
  EXPECT_DOUBLE_EQ(f.slatePerspective.right / f.slatePerspective.top, f.panels.slateAspect);
  EXPECT_DOUBLE_EQ(f.perspective.right / f.perspective.top, 1170.0 / 2532);  // the stars fill the window
  const FrameLayout b = frameLayout(1170, 2532, 1, v, 132);
  EXPECT_EQ(b.starPass, b.panels.leftEye);
  EXPECT_DOUBLE_EQ(b.perspective.right / b.perspective.top, b.panels.eyeAspect);
}
