// The paths by which keys and the mouse change the model: which edits refit
// the transform view's scale and which leave it, and how button events
// reach the drag mode and the held-button set.
#include "model/commands.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "slate/picking.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool sameScale(const Scale3D& a, const Scale3D& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Scale3D freshFit(const Analysis& an) {
  Scale3D k{};
  compute3DScale(k, an);
  return k;
}

TEST(CommandPaths, ShapeKeysRefitTheTransformScale) {
  for (const unsigned char key : {'f', 'g'}) {
    AppState s;
    deFault(s);
    const Scale3D before = s.scale3d;
    keyboard(s, key);
    keyboard(s, key);  // constant -> bell -> parabola: a shape whose spectra differ in height
    EXPECT_FALSE(sameScale(s.scale3d, before)) << key;
    EXPECT_TRUE(sameScale(s.scale3d, freshFit(s.an))) << key;
  }
}

TEST(CommandPaths, DragEditsTheSamplesButKeepsTheTransformScale) {
  AppState s;
  deFault(s);
  const Scale3D before = s.scale3d;
  const double f60 = s.an.funcF[60].value;
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 6;
  s.pick.mousePosition[1] = 200;
  dragtrack(s, 0, 100, 100, 0);  // 100 pixels up
  ASSERT_NE(s.an.funcF[60].value, f60) << "the drag did not reach the samples";
  ASSERT_FALSE(sameScale(freshFit(s.an), before)) << "a refit would not show";
  EXPECT_TRUE(sameScale(s.scale3d, before));
}

TEST(CommandPaths, ButtonNumbersOf32OrMoreAreNotHeld) {
  AppState s;
  deFault(s);
  mousepushed(s, 1, kButtonDown, 0, 0, 0);
  const unsigned held = s.input.PAW;
  ASSERT_EQ(held, 2u);
  for (const int button : {32, 33, 63, 1000, -1}) {
    mousepushed(s, button, kButtonDown, 0, 0, 0);
    EXPECT_EQ(s.input.PAW, held) << button;
    mousepushed(s, button, 1, 0, 0, 0);
    EXPECT_EQ(s.input.PAW, held) << button;
  }
}

}  // namespace
