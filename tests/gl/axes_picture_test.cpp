// Ticks and numbers on real frames: marks under the slate's tau axis and
// the panel's t axis, crosses on the 3D view's nu axis, the numbers drawn
// in their axis's ink, and the same pixels per unit of tau and of t,
// measured between the drawn marks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/frame_refresh.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;

RGB rgbOf(Rgb c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

bool near(const unsigned char* p, RGB c, int tol = 8) {
  return std::abs(p[0] - c[0]) <= tol && std::abs(p[1] - c[1]) <= tol && std::abs(p[2] - c[2]) <= tol;
}

// Centres of the runs of colour c along one window row from x0 to x1.
std::vector<double> runsInRow(int y, int x0, int x1, RGB c) {
  const auto px = readPixels(x0, y, x1 - x0, 1);
  std::vector<double> centres;
  int start = -1;
  for (int x = 0; x <= x1 - x0; ++x) {
    const bool on = x < x1 - x0 && near(&px[3 * static_cast<size_t>(x)], c);
    if (on && start < 0) start = x;
    if (!on && start >= 0) {
      centres.push_back(x0 + (start + x - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

using AxesPicture = FrameFixture;

TEST_F(AxesPicture, TicksAndNumbersOnTheThreeAxesAndOneRulerForTauAndT) {
  ASSERT_EQ(s.flags.drawcoord, 1);
  ASSERT_EQ(s.flags.drawcoordtopright, 1);
  setSlidePosition(s, 4);  // the slide's dot away from t = 0's mark
  frame();  // the marks alone first: the overlay is off, so no number lies on a row measured
  const RGB axes = rgbOf(inkColour(Ink::SlateAxes, s.flags));

  // The slate: marks hang 4 px under tau's axis at value 0.
  const SlateScale& k = s.frame.slate;
  const Mat4 pr = frustumOf(frameLayout(640, 480, 0, s.view).slatePerspective);
  const WindowPoint origin = projectToWindow(pr, slateModelview(s), slateView(640, 480), lin(0, k.mx, k.bx),
                                             lin(0, k.my, k.by), 0);
  ASSERT_TRUE(origin.inside);
  const std::vector<double> tau = runsInRow(static_cast<int>(origin.y) - 3, 320, 640, axes);
  ASSERT_EQ(tau.size(), 9u) << "a mark at every tau from -2 to 6";

  // The panel: marks hang under its t axis along the bottom of the fit.
  const WindowPoint bottom = projectToWindow(panelProjection(s), panelModelview(), convolutionView(640, 480),
                                             lin(0, s.conv.CMX, s.conv.CBX), s.statics.pickymin, 0);
  const std::vector<double> t = runsInRow(static_cast<int>(bottom.y) - 3, 320, 640, axes);
  ASSERT_EQ(t.size(), 9u) << "a mark at every t from 0 to 8";

  const double tauPx = (tau.back() - tau.front()) / 8, tPx = (t.back() - t.front()) / 8;
  EXPECT_NEAR(tauPx, 20, 0.25);
  EXPECT_NEAR(tPx, tauPx, 0.2) << "the slate and the panel use one ruler";
  EXPECT_NEAR(t.front(), tau.front(), 1) << "t = 0 straight under tau = -2";

  // The 3D view: a cross at every half unit of nu; its arms stand above
  // and below the axis.
  const View3D view = monoView(s.view, s.mats.aff, 640, 480);
  const RGB nuInk = rgbOf(inkColour(Ink::AxisFrequency, s.flags));
  const WindowPoint nu0 = projectToWindow(view.projection, view.modelview, view.viewport, lin(0, s.scale3d.MX_3, s.scale3d.BX_3), 0, 0);
  ASSERT_TRUE(nu0.inside);
  const std::vector<double> nu = runsInRow(static_cast<int>(nu0.y) + 2, 0, 640, nuInk);
  EXPECT_EQ(nu.size(), 9u) << "marks at nu = -2, -1.5, ..., 2";

  // Numbers: each number label of the frame puts pixels of its ink in its box.
  s.flags.msg = 1;
  frame();
  int numbers = 0;
  for (int i = 0; i < res.labels.count; ++i) {
    const TextLabel& l = res.labels.items[i];
    char* end = nullptr;
    std::strtod(l.text, &end);
    if (end == l.text || *end != '\0') continue;  // not a number
    ++numbers;
    const int w = static_cast<int>(std::strlen(l.text)) * kLabelGlyphWidth;
    EXPECT_GT(countColour(static_cast<int>(l.x), static_cast<int>(l.y) - kLabelGlyphDescent, w, kLabelGlyphHeight,
                          rgbOf(l.rgb), 40),
              0)
        << "number " << l.text << " drawn";
  }
  EXPECT_GE(numbers, 5 + 9 + 5) << "numbers on tau, t and nu at least";

  // Without the axes there are neither marks nor numbers.
  s.flags.drawcoord = s.flags.drawcoordtopright = 0;
  s.flags.msg = 0;
  frame();
  EXPECT_TRUE(runsInRow(static_cast<int>(origin.y) - 3, 320, 640, axes).empty());
  EXPECT_TRUE(runsInRow(static_cast<int>(bottom.y) - 3, 320, 640, axes).empty());
  EXPECT_TRUE(runsInRow(static_cast<int>(nu0.y) + 2, 0, 640, nuInk).empty());
}

}  // namespace
