// The slate and the convolution panel measure tau and t with one ruler:
// the same pixels per unit at every window size, t = 0 straight under
// tau = -2, both axes inside their quarters; and the three views' axes
// carry ticks and numbers. Measured from the views' own matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/frame_labels.h"
#include "app/pointer_input.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"
#include "slate/slate_axes.h"

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{640, 480}, {1024, 768}, {1920, 1080}, {390, 844}, {844, 390}};

void sized(AppState& s, int w, int h) {
  deFault(s);
  s.input.xwide = w;
  s.input.yhigh = h;
  s.conv.fitted = false;
  refitConvolution(s);
  refreshFrameRecord(s);
}

bool inside(const Viewport& v, const WindowPoint& p) {
  return p.inside && p.x >= v.x && p.x <= v.x + v.w && p.y >= v.y && p.y <= v.y + v.h;
}

TEST(AxesScale, SlateAndPanelShareThePixelsPerUnitAndStayInTheirQuarters) {
  for (const Size& z : kSizes)
    for (int binoc : {0, 1}) {
      SCOPED_TRACE(std::to_string(z.w) + "x" + std::to_string(z.h) + " binoc " + std::to_string(binoc));
      AppState s;
      sized(s, z.w, z.h);
      s.flags.binoc = binoc;
      const SlateScale& k = s.frame.slate;
      const Viewport quarter = slateView(z.w, z.h), panel = convolutionView(z.w, z.h);
      const Mat4 slatePr = frustumOf(frameLayout(z.w, z.h, binoc, s.view).slatePerspective), slateMv = slateModelview(s);
      const auto slateAt = [&](double tau, double v) {
        return projectToWindow(slatePr, slateMv, quarter, lin(tau, k.mx, k.bx), lin(v, k.my, k.by), 0);
      };
      const Mat4 panelPr = panelProjection(s), panelMv = panelModelview();
      const auto panelAt = [&](double t, double v) {
        return projectToWindow(panelPr, panelMv, panel, lin(t, s.conv.CMX, s.conv.CBX), lin(v, s.conv.CMY, s.conv.CBY),
                               0);
      };
      const WindowPoint tauLo = slateAt(-2, 0), tauHi = slateAt(6, 0);
      const WindowPoint tLo = panelAt(0, 0), tHi = panelAt(kSlideEnd, 0);
      const double slatePx = (tauHi.x - tauLo.x) / 8, panelPx = (tHi.x - tLo.x) / kSlideEnd;
      EXPECT_GT(slatePx, 0);
      EXPECT_NEAR(panelPx, slatePx, 1e-4 * slatePx);
      EXPECT_NEAR(tLo.x, tauLo.x, 0.01);  // t = 0 under tau = -2
      // The axes' ends inside their quarters; tau takes at most kSlateShare of its width.
      for (const WindowPoint& p : {tauLo, tauHi, slateAt(0, k.miny), slateAt(0, k.maxy)}) EXPECT_TRUE(inside(quarter, p));
      const double lowest = (s.statics.pickymin - s.conv.CBY) / s.conv.CMY,
                   highest = (s.statics.pickymax - s.conv.CBY) / s.conv.CMY;
      for (const WindowPoint& p : {tLo, tHi, panelAt(0, lowest), panelAt(0, highest)}) EXPECT_TRUE(inside(panel, p));
      EXPECT_LE(tauHi.x - tauLo.x, kSlateShare * quarter.w + 1e-3);  // the matrices are floats
      // The pointer's map of the panel reads back the t the panel drew.
      const PointerMaps m = pointerMaps(s);
      for (double t : {0.0, 2.5, 8.0}) EXPECT_NEAR(m.panelT(panelAt(t, 0).x - 0.5), t, 1e-6) << t;
    }
  // A landscape window keeps the slate as it was (20 px a unit at 640 x 480);
  // the phone's upright window stacks the panels, so the slate has the full
  // width and needs no narrowing to keep tau inside it.
  AppState s;
  sized(s, 640, 480);
  EXPECT_EQ(s.frame.slateShrink, 1);
  EXPECT_NEAR(slatePixelsPerUnit(s), 20, 0.01);
  sized(s, 390, 844);
  EXPECT_EQ(slateView(390, 844).w, 390);
  EXPECT_EQ(s.frame.slateShrink, 1);
  EXPECT_GT(slatePixelsPerUnit(s) * 8, 0.3 * 390);  // tau takes a good share of the phone's width
}

// Labels of a list whose text is exactly `text`.
int countText(const LabelList& l, const char* text) {
  int n = 0;
  for (int i = 0; i < l.count; ++i) n += std::strcmp(l.items[i].text, text) == 0;
  return n;
}

TEST(AxesTicks, StepsOfTheThreeViewsAndTheirNumbersFollowTheAxesFlags) {
  AppState s;
  sized(s, 640, 480);
  const Mat4 pr = frustumOf(frameLayout(640, 480, 0, s.view).slatePerspective);
  const SlateAxes slate = slateAxes(s, pr, slateView(640, 480), 9);
  EXPECT_DOUBLE_EQ(slate.tau.step.value(), 1);
  EXPECT_EQ(slate.tau.count, 9);  // -2 .. 6
  EXPECT_GE(slate.value.count, 2);
  const PanelAxes panel = panelAxes(s, 9);
  EXPECT_DOUBLE_EQ(panel.t.step.value(), 1);
  EXPECT_EQ(panel.t.count, 9);  // 0 .. 8
  EXPECT_GE(panel.value.count, 2);
  const TransformTicks view = transformTicks(s, monoView(s.view, s.mats.aff, 640, 480), 9);
  EXPECT_DOUBLE_EQ(view.nu.step.value(), 0.5);
  EXPECT_EQ(view.nu.count, 9);  // -2 .. 2
  EXPECT_GE(view.re.count, 3);
  EXPECT_EQ(view.im.count, 0);  // the start view looks down the Im axis: seen end on, no marks

  // The numbers are labels of the frame while the axes show and the overlay is on.
  LabelList l;
  s.flags.msg = 1;
  frameLabels(s, l);
  for (const char* n : {"-2", "2", "4", "6", "8", "-1", "1"}) EXPECT_GE(countText(l, n), 1) << n;
  s.flags.msg = 2;  // the reduced overlay keeps them
  frameLabels(s, l);
  for (const char* n : {"-2", "6", "8", "-1"}) EXPECT_GE(countText(l, n), 1) << n;
  s.flags.drawcoord = s.flags.drawcoordtopright = 0;
  frameLabels(s, l);
  EXPECT_EQ(countText(l, "2") + countText(l, "-2") + countText(l, "4"), 0);
  s.flags.drawcoord = s.flags.drawcoordtopright = 1;
  s.flags.msg = 0;
  frameLabels(s, l);
  EXPECT_EQ(l.count, 0);
  // Per-curve heights: Re and Im carry no one scale, so no marks.
  s.flags.scalePerCurve = 1;
  const TransformTicks perCurve = transformTicks(s, monoView(s.view, s.mats.aff, 640, 480), 9);
  EXPECT_EQ(perCurve.re.count + perCurve.im.count, 0);
  EXPECT_EQ(perCurve.nu.count, 9);
}

}  // namespace
