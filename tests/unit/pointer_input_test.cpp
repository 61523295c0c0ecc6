// The window's side of the pointer gestures: the pixel maps against the
// views' own matrices, what lies under the pointer, and the commands
// applied to the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/pointer_input.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "model/exercise.h"
#include "model/frame_refresh.h"
#include "model/projection.h"
#include "model/slide.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"
#include "slate/slide_copy.h"

namespace {

struct PointerInput : ::testing::Test {
  AppState s;
  void SetUp() override {
    deFault(s);
    s.input.xwide = 640;
    s.input.yhigh = 480;
    s.conv.fitted = false;
    refitConvolution(s);
    refreshFrameRecord(s);
  }
  // The pointer pixel (x from the left, y from the top) at which the slate
  // draws (tau, value): the window point the slate's matrices give.
  std::pair<double, double> pixelOf(double tau, double value) const {
    const SlateScale& k = s.frame.slate;
    const WindowPoint w = projectToWindow(frustumOf(frameLayout(640, 480, s.flags.binoc, s.view).slatePerspective),
                                          slateModelview(s), slateView(640, 480), lin(tau, k.mx, k.bx),
                                          lin(value, k.my, k.by), 0);
    return {w.x - 0.5, 480 - w.y - 0.5};
  }
  PointerTarget at(int x, int y) {
    s.input.XX = x;
    s.input.YY = y;
    return pointerTarget(s, pointerMaps(s), CubeHit{});
  }
};

TEST_F(PointerInput, MapsGiveBackWhatTheViewsDrew) {
  for (int binoc : {0, 1}) {
    s.flags.binoc = binoc;
    const PointerMaps m = pointerMaps(s);
    for (double tau : {-2.0, -0.4, 1.3, 6.0})
      for (double value : {-0.5, 0.0, 1.0}) {
        const auto [x, y] = pixelOf(tau, value);
        EXPECT_NEAR(m.slateTau(x), tau, 1e-6) << tau << " binoc " << binoc;
        EXPECT_NEAR(m.slateValue(y), value, 1e-6) << value << " binoc " << binoc;
      }
    const WindowPoint end = projectToWindow(panelProjection(s), panelModelview(), convolutionView(640, 480),
                                            lin(kSlideEnd / 3, s.conv.CMX, s.conv.CBX), 0, 0);
    EXPECT_NEAR(m.panelT(end.x - 0.5), kSlideEnd / 3, 1e-6);
  }
  // F's control point 5 (tau -0.4) is drawn at pixel 432 of the 640 x 480 window.
  EXPECT_NEAR(pointerMaps(s).slateTau(432), -0.4, 0.05 / 2 + 1e-9);
}

TEST_F(PointerInput, TargetsNameTheAreaThePartAndTheCurveUnderThePointer) {
  keyboard(s, 'g');
  keyboard(s, 'g');  // the parabola: G and its copy no longer lie on F
  setSlidePosition(s, 3);  // the reflected G spans tau 3 - 6 .. 3 - 2
  refreshFrameRecord(s);
  const auto [fx, fy] = pixelOf(-1.0, s.ctl.pickF[30].value);  // on F's curve (sample 30 is tau -1)
  const auto [gx, gy] = pixelOf(4.0, s.ctl.pickG[60].value);   // on G's curve (sample 60 is tau 4)
  const double copyValue = s.ctl.pickG[60].value;                   // G(t - tau) at tau = t - 4
  const auto [cx, cy] = pixelOf(-1.0, copyValue);
  ASSERT_GT(std::fabs(cy - fy), 3 * kCurveReach) << "the copy must lie clear of F there";
  struct Case {
    const char* what;
    double x, y;
    PointerArea area;
    int part, onCurve;
    bool onReflected;
  };
  const Case cases[] = {
      {"the 3D view", 100, 300, PointerArea::View3D, 0, 0, false},
      {"the panel", 480, 400, PointerArea::Panel, 0, 0, false},
      {"left of the window", -3, 100, PointerArea::Outside, 0, 0, false},
      {"below the window", 480, 480, PointerArea::Outside, 0, 0, false},
      {"on F's curve", fx, fy, PointerArea::Slate, 1, 1, false},
      {"3 pixels above F's curve", fx, fy - 3, PointerArea::Slate, 1, 1, false},
      {"6 pixels above F's curve", fx, fy - 6, PointerArea::Slate, 1, 0, false},
      {"on G's curve", gx, gy, PointerArea::Slate, 2, 2, false},
      {"on the reflected G, over F's part", cx, cy, PointerArea::Slate, 1, 0, true},
      {"the slate right of G's abscissas", pixelOf(6.5, 0.5).first, pixelOf(6.5, 0.5).second,
       PointerArea::Slate, 0, 0, false},
  };
  for (const Case& c : cases) {
    const PointerTarget t = at(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    EXPECT_EQ(t.area, c.area) << c.what;
    EXPECT_EQ(t.slatePart, c.part) << c.what;
    EXPECT_EQ(t.onCurve, c.onCurve) << c.what;
    EXPECT_EQ(t.onReflected, c.onReflected) << c.what;
  }
  s.flags.drawfg = 0;  // no panel: its quarter is the 3D view's
  EXPECT_EQ(at(480, 400).area, PointerArea::View3D);
  s.flags.drawf = 0;  // a hidden curve is not under the pointer
  EXPECT_EQ(at(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy))).onCurve, 0);
}

TEST_F(PointerInput, OverTheSlateIsItsQuarterPixelForPixel) {
  const std::pair<int, int> inside[] = {{320, 0}, {639, 239}, {480, 120}};
  const std::pair<int, int> outside[] = {{319, 0}, {320, 240}, {640, 100}, {480, -1}};
  for (auto [x, y] : inside) {
    s.input.XX = x;
    s.input.YY = y;
    EXPECT_TRUE(pointerOverSlate(s)) << x << "," << y;
  }
  for (auto [x, y] : outside) {
    s.input.XX = x;
    s.input.YY = y;
    EXPECT_FALSE(pointerOverSlate(s)) << x << "," << y;
  }
}

// With the strip's band and a caption bar at the bottom the panels stand
// higher: the maps, the exercise's prediction and the areas under the
// pointer follow them, and a press on the bar finds no panel.
TEST_F(PointerInput, OverAStripAndACaptionBarTheMapsFollowThePanels) {
  s.frame.stripBand = 40;
  s.frame.captionBand = 100;
  refreshFrameRecord(s);
  const FrameLayout lay = frameLayout(s);
  ASSERT_EQ(lay.panels.convolution.y, 140);
  const auto pointerAt = [](const WindowPoint& w) { return std::pair{w.x - 0.5, 480 - w.y - 0.5}; };
  for (int kind : {kExerciseFG, kExerciseFG + 1}) {  // F*G in the panel, a spectrum in the flat 3D view
    s.exercise.kind = kind;
    if (kind != kExerciseFG) s.flags.magnitude = 1;
    const PointerMaps m = pointerMaps(s);
    for (auto [u, v] : {std::pair{1.0, 0.5}, std::pair{6.0, 1.5}}) {
      WindowPoint w;
      if (kind == kExerciseFG) {
        w = projectToWindow(panelProjection(s), panelModelview(), lay.panels.convolution, lin(u, s.conv.CMX, s.conv.CBX),
                            lin(v, s.conv.CMY, s.conv.CBY), 0);
      } else {
        const Scale3D k = curveScale(s, std::max(0, hiddenSpectrum(s)));
        const View3D view = monoView(s.view, s.mats.aff, lay.panels);
        w = projectToWindow(view.projection, view.modelview, view.viewport, lin(u, k.MX_3, k.BX_3),
                            v * std::fabs(k.MY_3), 0);
      }
      const auto [x, y] = pointerAt(w);
      EXPECT_NEAR(m.predict.u(x, y), u, 1e-6) << "kind " << kind;
      EXPECT_NEAR(m.predict.v(x, y), v, 1e-6) << "kind " << kind;
    }
  }
  const WindowPoint end = projectToWindow(panelProjection(s), panelModelview(), lay.panels.convolution,
                                          lin(kSlideEnd / 2, s.conv.CMX, s.conv.CBX), 0, 0);
  EXPECT_NEAR(pointerMaps(s).panelT(end.x - 0.5), kSlideEnd / 2, 1e-6);
  const WindowPoint f = projectToWindow(frustumOf(lay.slatePerspective), slateModelview(s), lay.panels.slate,
                                        lin(-1.0, s.frame.slate.mx, s.frame.slate.bx),
                                        lin(s.ctl.pickF[30].value, s.frame.slate.my, s.frame.slate.by), 0);
  const auto [fx, fy] = pointerAt(f);  // F's curve where the raised slate draws it
  EXPECT_EQ(at(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy))).onCurve, 1);
  EXPECT_EQ(at(480, 480 - 141).area, PointerArea::Panel);  // the panel's lowest row
  EXPECT_EQ(at(480, 480 - 139).area, PointerArea::Caption);  // the caption bar's top row: a press turns its page
  EXPECT_EQ(at(100, 480 - 60).area, PointerArea::Caption);
  EXPECT_EQ(at(100, 480 - 141).area, PointerArea::View3D);
}

PointerCommand cmd(PointerCommand::Kind kind) { return PointerCommand{kind}; }

TEST_F(PointerInput, GrabAndLetGoCarryTheDragToTheReleaseAsOneUndoStep) {
  PointerCommand grab = cmd(PointerCommand::Kind::Grab);
  grab.group = 1;
  grab.index = 5;
  grab.x = 432;
  grab.y = 40;
  applyPointerCommand(s, grab);
  EXPECT_EQ(s.flags.dragmode, 1);
  EXPECT_EQ(s.pick.pickedcube[0], 1);
  EXPECT_EQ(s.pick.pickedcube[1], 5);
  mousemoved(s, 432, 34);
  slatePointer(s, CubeHit{});  // a frame's drag step: 6 pixels
  PointerCommand let = cmd(PointerCommand::Kind::LetGo);
  let.x = 432;
  let.y = 30;  // 4 more before the release, with no frame between
  applyPointerCommand(s, let);
  EXPECT_EQ(s.flags.dragmode, 0);
  EXPECT_NEAR(s.ctl.controlF[5].value, 1 + 10 * s.view.torq, 1e-6);
  EXPECT_EQ(s.history.undo.size(), 1u);
  const double after = s.ctl.controlF[5].value;
  mousemoved(s, 432, 0);
  slatePointer(s, CubeHit{});  // let go: moving on edits nothing
  EXPECT_EQ(s.ctl.controlF[5].value, after);
}

TEST_F(PointerInput, SlideZoomAndTurnGoThroughTheirCommands) {
  togglePlayback(s);
  PointerCommand slide = cmd(PointerCommand::Kind::SetSlide);
  slide.t = 2.5;
  applyPointerCommand(s, slide);
  EXPECT_FALSE(s.play.playing) << "the hand takes the slide from the clock";
  EXPECT_NEAR(tForCreep(s.view.creep), 2.5, 1e-9);
  // The pointer's t between samples puts the slide on the nearest one.
  for (const auto& [pointerT, sample] : {std::pair{2.51, 75}, {2.52, 76}, {-0.3, 0}, {8.4, kConvSamples - 1}}) {
    slide.t = pointerT;
    applyPointerCommand(s, slide);
    EXPECT_EQ(tForCreep(s.view.creep), sample * StepWidth) << pointerT;
  }

  AppState keyed = s;
  for (char k : {'I', 'I', 'I', 'i'}) keyboard(keyed, static_cast<unsigned char>(k));
  PointerCommand zoom = cmd(PointerCommand::Kind::Zoom);
  zoom.notches = 3;
  applyPointerCommand(s, zoom);
  zoom.notches = -1;
  applyPointerCommand(s, zoom);
  EXPECT_EQ(s.view.zoom, keyed.view.zoom) << "three notches up and one down are I I I i";
  EXPECT_EQ(s.flags.dragmode, 0);

  PointerCommand turn = cmd(PointerCommand::Kind::TurnView);
  turn.across = 10;
  applyPointerCommand(s, turn);
  EXPECT_NEAR(std::atan2(s.mats.aff[8], s.mats.aff[0]) * 180 / M_PI, 10, 1e-4);
  EXPECT_FLOAT_EQ(s.mats.aff[14], -4.2f);
}

}  // namespace
