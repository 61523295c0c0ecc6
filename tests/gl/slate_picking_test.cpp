// The slate on real frames: picking with the selection pass, dragging a
// control point with press, motion and press, and where the slate draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/frame.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "model/projection.h"
#include "model/slide.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "plot/layout.h"
#include "plot/scales.h"
#include "slate/picking.h"
#include "theorems/theorem_table.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;
constexpr RGB kMagenta{255, 0, 255};
constexpr RGB kOrange{255, 128, 0};

struct Pixel {
  int x, y;  // window pixels, GLUT convention: y from the top
};

class SlateFrame : public FrameFixture {
 protected:
  // Where a slate point appears: the slate square (-10..10) is yhigh/3
  // pixels wide, centred in the top-right quarter.
  Pixel slatePixel(double sx, double sy) const {
    const double perUnit = s.input.yhigh / 60.0;
    const double cx = s.input.xwide * 0.75 + sx * perUnit;
    const double cyUp = s.input.yhigh * 0.75 + sy * perUnit;
    return {static_cast<int>(cx), static_cast<int>(s.input.yhigh - cyUp)};
  }
  Pixel cubePixel(const ControlPoint& p) const {
    const SlateScale k = calculatePickingScale(s.ctl, s.statics);
    return slatePixel(lin(p.abscissa, k.mx, k.bx), lin(p.value, k.my, k.by));
  }
  void pointTo(Pixel p) { mousemoved(s, p.x, p.y); }

};

TEST_F(SlateFrame, HoverPicksTheCubeUnderThePointer) {
  struct Case {
    const char* what;
    int group, index;          // the cube pointed at
    int wantGroup, wantIndex;  // what the frame picks
  };
  const Case cases[] = {
      {"F point 5", 1, 5, 1, 5},
      {"G point 8", 2, 8, 2, 8},
      {"F point 1 coincides with 0: 0 wins", 1, 1, 1, 0},
      {"G point 12 coincides with 11: 11 wins", 2, 12, 2, 11},
      {"F's last and G's first share abscissa 2: F wins", 2, 0, 1, 11},
  };
  keyboard(s, '8');  // show the cubes
  for (const auto& c : cases) {
    const ControlPoint& p = c.group == 1 ? s.ctl.controlF[c.index] : s.ctl.controlG[c.index];
    pointTo(cubePixel(p));
    frame();
    EXPECT_EQ(s.pick.pickedcube[0], c.wantGroup) << c.what;
    EXPECT_EQ(s.pick.pickedcube[1], c.wantIndex) << c.what;
  }
}

// With a lesson's long caption the slate stands higher, above the bar: the
// selection pass finds each cube where the frame draws it now, and not
// where the slate of a window without the bar would have it.
TEST_F(SlateFrame, AboveACaptionBarTheCubesArePickedWhereTheRaisedSlateDrawsThem) {
  std::string wordy;
  while (wordy.size() < 500) wordy += "The slide moves G across F and the panel draws the area under their product. ";
  s.lecture.lesson = {"A box with a box", wordy, 1, 2};
  keyboard(s, '8');
  frame();
  ASSERT_GT(s.frame.captionBand, 100);
  const FrameLayout lay = frameLayout(s);
  const auto drawnAt = [&](const ControlPoint& p) {
    const SlateScale& k = s.frame.slate;
    const WindowPoint w = projectToWindow(frustumOf(lay.slatePerspective), slateModelview(s), lay.panels.slate,
                                          lin(p.abscissa, k.mx, k.bx), lin(p.value, k.my, k.by), 0);
    return Pixel{static_cast<int>(w.x), static_cast<int>(s.input.yhigh - w.y)};
  };
  for (auto [group, index] : {std::pair{1, 5}, std::pair{2, 8}}) {
    const ControlPoint& p = group == 1 ? s.ctl.controlF[index] : s.ctl.controlG[index];
    const Pixel now = drawnAt(p), before = cubePixel(p);  // before: the slate's quarter of the whole window
    ASSERT_GT(std::abs(now.x - before.x) + std::abs(now.y - before.y), 8) << "the slate did not move";
    pointTo(before);
    frame();
    EXPECT_FALSE(s.pick.pickedcube[0] == group && s.pick.pickedcube[1] == index) << "picked where it is no longer drawn";
    pointTo(now);
    frame();
    EXPECT_EQ(s.pick.pickedcube[0], group) << index;
    EXPECT_EQ(s.pick.pickedcube[1], index);
  }
}

TEST_F(SlateFrame, NothingIsPickedOffTheCubesOrWhileTheyAreHidden) {
  keyboard(s, '8');
  pointTo({100, 300});  // outside the slate's quarter
  frame();
  EXPECT_EQ(s.pick.pickedcube[0], -1);
  EXPECT_EQ(s.pick.pickedcube[1], -1);

  pointTo(slatePixel(-6, 0));  // inside the slate, between cubes
  frame();
  EXPECT_EQ(s.pick.pickedcube[0], -1);

  const Pixel cube = cubePixel(s.ctl.controlF[5]);
  pointTo(cube);
  for (int flag : {1, 2}) {  // drawf off, then drawg off
    s.flags.drawf = flag == 1 ? 0 : 1;
    s.flags.drawg = flag == 2 ? 0 : 1;
    frame();
    EXPECT_EQ(s.pick.pickedcube[0], -1) << flag;
  }
}

TEST_F(SlateFrame, TheCubesShowWhileThePointerIsOverTheSlateAndEightPinsThem) {
  const Pixel cube = cubePixel(s.ctl.controlF[5]);
  ASSERT_EQ(s.flags.drawcontrol, 0);
  pointTo(cube);
  frame();
  EXPECT_TRUE(s.input.overSlate);
  EXPECT_EQ(s.pick.pickedcube[0], 1) << "over the slate the cubes are there without 8";
  EXPECT_EQ(s.pick.pickedcube[1], 5);
  const int shown = countColour(320, 240, 320, 240, kOrange);
  EXPECT_GT(shown, 20) << "F's cubes are drawn";

  pointTo({100, 300});  // into the 3D view: the cubes go
  frame();
  EXPECT_FALSE(s.input.overSlate);
  EXPECT_LT(countColour(320, 240, 320, 240, kOrange), shown / 4);

  keyboard(s, '8');  // pinned on
  frame();
  EXPECT_EQ(countColour(320, 240, 320, 240, kOrange), shown);
}

TEST_F(SlateFrame, APressPicksTheCubeUnderItWithNoHoverBefore) {
  frame();  // the pointer elsewhere: nothing hovered, the cubes hidden
  ASSERT_EQ(s.pick.pickedcube[0], -1);
  const Pixel cube = cubePixel(s.ctl.controlF[5]);
  GestureState gestures;
  pointerButton(s, gestures, kLeftButton, kButtonDown, cube.x, cube.y, 0);  // no motion, no frame before it
  pointerMotion(s, gestures, cube.x, cube.y - 10);  // up: the cube pressed is grabbed at the press position
  EXPECT_EQ(s.flags.dragmode, 1);
  EXPECT_EQ(s.pick.pickedcube[0], 1);
  EXPECT_EQ(s.pick.pickedcube[1], 5);
  pointerButton(s, gestures, kLeftButton, kButtonUp, cube.x, cube.y - 10, 0);  // released with no frame between
  EXPECT_EQ(s.flags.dragmode, 0) << "a drag of 10 pixels lets go at the release";
  EXPECT_FLOAT_EQ(static_cast<float>(s.ctl.controlF[5].value), 1.0f + 0.06f) << "the whole drag reached the point";
  frame();
  EXPECT_FLOAT_EQ(static_cast<float>(s.ctl.controlF[5].value), 1.0f + 0.06f);
}

TEST_F(SlateFrame, PressMovePressDragsTheValueInThatFrame) {
  keyboard(s, '8');
  const Pixel cube = cubePixel(s.ctl.controlF[5]);
  pointTo(cube);
  frame();
  ASSERT_EQ(s.pick.pickedcube[0], 1);
  ASSERT_EQ(s.pick.pickedcube[1], 5);
  const Analysis before = s.an;

  GestureState gestures;
  pointerButton(s, gestures, kLeftButton, kButtonDown, cube.x, cube.y, 0);  // a click grabs
  pointerButton(s, gestures, kLeftButton, kButtonUp, cube.x, cube.y, 0);
  frame();
  EXPECT_EQ(s.ctl.controlF[5].value, 1.0);
  pointTo({cube.x + 7, cube.y - 10});  // 10 pixels up, some sideways
  frame();
  EXPECT_EQ(s.ctl.controlF[5].value, 1.0 + 0.06f);
  EXPECT_NEAR(s.an.funcF[48].value, 1.06, 1e-6);
  EXPECT_NE(s.an.funcFandG[120].value, before.funcFandG[120].value);
  Analysis fresh = s.an;
  computeAll(fresh);
  EXPECT_EQ(std::memcmp(&fresh, &s.an, sizeof fresh), 0) << "analysis not rerun in the drag frame";
  EXPECT_EQ(s.pick.pickedcube[1], 5);  // frozen while grabbed

  pointerButton(s, gestures, kLeftButton, kButtonDown, cube.x + 7, cube.y - 10, 0);  // the next press lets go
  pointTo({cube.x, cube.y - 40});
  frame();
  EXPECT_EQ(s.ctl.controlF[5].value, 1.0 + 0.06f);
}

// Leftmost column of the top-right quarter holding the colour, or -1.
int leftmost(RGB rgb) {
  const auto px = readPixels(320, 240, 320, 240);
  int best = -1;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * 320 + x) * 3];
      if (std::abs(p[0] - rgb[0]) <= 8 && std::abs(p[1] - rgb[1]) <= 8 && std::abs(p[2] - rgb[2]) <= 8 &&
          (best < 0 || x < best))
        best = x;
    }
  return best < 0 ? -1 : 320 + best;
}

TEST_F(SlateFrame, SlideMovesOnlyTheReflectedGWithAndWithoutCubes) {
  s.flags.drawcoord = 0;
  s.flags.drawfg = 0;
  const int gRightEnd = slatePixel(10, 0).x;  // G's own curve ends at abscissa 6
  for (double t : {1.0, 2.5, 6.5}) {  // at 4 the copy of the constant G lies exactly on F
    setSlidePosition(s, t);
    for (int shown : {0, 1}) {
      s.flags.drawcontrol = shown;
      frame();
      // The reflected copy spans t - 6 .. t - 2 on F's axis: its left end is
      // the leftmost magenta, 2.5 slate units (20 px) further per unit of t.
      EXPECT_NEAR(leftmost(kMagenta), slatePixel(2.5 * (t - 6) - 5, 0).x, 3) << "t " << t << " cubes " << shown;
      EXPECT_GT(countColour(gRightEnd - 2, 240, 5, 240, kMagenta), 100) << "G's own curve stays";
    }
    EXPECT_GT(countColour(320, 240, 320, 240, kOrange), 50);  // F's cubes, not moved either
  }
}

}  // namespace
