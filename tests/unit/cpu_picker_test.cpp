// The CPU picker on its own, without a display: which cubes a pointer
// reaches, the layout of the records, the cubes' visibility flags and a
// buffer too small for the records. The display test CpuPickerGrid holds it
// to the selection pass itself.
#include <gtest/gtest.h>

#include <array>

#include "input/keyboard.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "plot/layout.h"
#include "slate/cpu_picker.h"
#include "slate/picking.h"

namespace {

class CpuPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    deFault(s);
    keyboard(s, '8');  // show the cubes
    refreshFrameRecord(s);  // the picker reads the slate's scale from the frame's record
    projection = frustumOf(frameLayout(640, 480, 0, s.view).slatePerspective);
  }
  // GL window pixel (y up) of a control point: the slate square (-10..10)
  // is 160 pixels wide, centred in the top-right quarter (480, 360).
  std::array<double, 2> pixelOf(const ControlPoint& p) const {
    const SlateScale k = calculatePickingScale(s.ctl, s.statics);
    return {480 + lin(p.abscissa, k.mx, k.bx) * 8, 360 + lin(p.value, k.my, k.by) * 8};
  }
  // Picks as a frame's update does: with the frame's record refreshed (the slate's scale).
  int pick(double x, double y) {
    refreshFrameRecord(s);
    return cpuSelectCubes(s, projection, quarter, x, y, buffer);
  }

  AppState s;
  Mat4 projection;
  const Viewport quarter{320, 240, 320, 240};
  unsigned buffer[kSelectWords] = {};
};

TEST_F(CpuPicker, PicksTheCubeUnderThePointerWithTheSelectionTieRule) {
  struct Case {
    const char* what;
    int group, index;          // the cube pointed at
    int wantGroup, wantIndex;  // what readHits makes of the records
  };
  const Case cases[] = {
      {"F point 5", 1, 5, 1, 5},
      {"G point 8", 2, 8, 2, 8},
      {"F point 1 coincides with 0: 0 wins", 1, 1, 1, 0},
      {"G point 12 coincides with 11: 11 wins", 2, 12, 2, 11},
      {"F's last and G's first share abscissa 2: F wins", 2, 0, 1, 11},
  };
  for (const Case& c : cases) {
    const auto [x, y] = pixelOf(c.group == 1 ? s.ctl.controlF[c.index] : s.ctl.controlG[c.index]);
    const int n = pick(x, y);
    ASSERT_GE(n, 1) << c.what;
    const CubeHit hit = readHits(n, buffer);
    EXPECT_EQ(hit.group, c.wantGroup) << c.what;
    EXPECT_EQ(hit.index, c.wantIndex) << c.what;
  }
}

TEST_F(CpuPicker, AShiftedFunctionsCubesArePickedWhereTheCurveMovedThem) {
  selectShape(s, Curve::G, 1);  // the bell: G's point 6 stands alone at its top
  const ControlPoint top = s.ctl.controlG[6];
  const auto [oldX, y] = pixelOf(top);
  shiftFunction(s, Curve::G, 30);  // one unit right: 20 pixels at this size
  const auto [newX, sameY] = pixelOf({top.value, top.abscissa + 1.0, 0});
  ASSERT_EQ(sameY, y);
  ASSERT_NEAR(newX - oldX, 20, 1e-9);
  const int n = pick(newX, y);
  ASSERT_GE(n, 1);
  const CubeHit hit = readHits(n, buffer);
  EXPECT_EQ(hit.group, 2);
  EXPECT_EQ(hit.index, 6);
  EXPECT_EQ(pick(oldX, y), 0) << "nothing is left where the cube stood";
}

TEST_F(CpuPicker, RecordsHoldTwoNamesAndADepthRangeInDrawingOrder) {
  const auto [x, y] = pixelOf(s.ctl.controlF[12]);  // F 11, F 12, G 0 and G 1 all sit here
  const int n = pick(x, y);
  ASSERT_EQ(n, 4);
  const unsigned want[4][2] = {{1, 11}, {1, 12}, {2, 0}, {2, 1}};
  for (int i = 0; i < n; ++i) {
    const unsigned* r = buffer + 5 * i;
    EXPECT_EQ(r[0], 2u);
    EXPECT_LT(r[1], r[2]) << "a cube has depth: its front is nearer than its back";
    EXPECT_GT(r[1], 0x80000000u) << "cubes lie 5 units away, far beyond the near plane";
    EXPECT_EQ(r[3], want[i][0]);
    EXPECT_EQ(r[4], want[i][1]);
  }
  EXPECT_EQ(buffer[1], buffer[6]) << "cubes side by side have the same front depth";
}

TEST_F(CpuPicker, NoRecordsOffTheCubesOrWhileTheyAreHidden) {
  EXPECT_EQ(pick(100, 100), 0) << "outside the slate's quarter";
  EXPECT_EQ(pick(480 - 6 * 8 + 4, 360 - 10 * 8 + 30), 0) << "inside the slate, between cubes";

  const auto [x, y] = pixelOf(s.ctl.controlF[5]);
  ASSERT_EQ(pick(x, y), 1);
  for (int off : {0, 1, 2}) {  // drawcontrol off, then drawf off, then drawg off
    s.flags.drawcontrol = off == 0 ? 0 : 1;
    s.flags.drawf = off == 1 ? 0 : 1;
    s.flags.drawg = off == 2 ? 0 : 1;
    EXPECT_EQ(pick(x, y), 0) << off;
  }
}

TEST_F(CpuPicker, TheCubeFollowsItsControlPointAndTheSlateScale) {
  const auto before = pixelOf(s.ctl.controlG[6]);
  editControlPoint(s, 2, 6, -0.5f);  // G's point 6 drops to half the value range
  const auto after = pixelOf(s.ctl.controlG[6]);
  ASSERT_GT(before[1] - after[1], 40);
  EXPECT_EQ(readHits(pick(before[0], before[1]), buffer).index, -1);
  const CubeHit hit = readHits(pick(after[0], after[1]), buffer);
  EXPECT_EQ(hit.group, 2);
  EXPECT_EQ(hit.index, 6);
}

TEST_F(CpuPicker, ABufferTooSmallGivesMinusOneAndWhatFits) {
  const auto [x, y] = pixelOf(s.ctl.controlF[12]);  // four records, twenty words
  unsigned small[7] = {};
  EXPECT_EQ(cpuSelectCubes(s, projection, quarter, x, y, small), -1);
  EXPECT_EQ(small[0], 2u);
  EXPECT_EQ(small[4], 11u);
  EXPECT_EQ(small[5], 2u) << "the second record begins in the last words";
  EXPECT_EQ(readHits(-1, small).group, -1) << "an overflowed pass picks nothing";
}

}  // namespace
