// The slate's scale, reading selection hit buffers and the drag step.
#include "model/commands.h"
#include "slate/picking.h"
#include "model/state.h"
#include "theorems/theorem_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

// Checks how the slate is scaled, how a control cube is picked from a selection buffer, and how
// pointer motion edits the picked point. Each test starts from the state deFault fills. The
// picking cases leave their choice in pickedcube, a pair of group and index, and the drag tests
// set that pair by hand before calling dragtrack. The drag step also depends on the pointer
// position kept from the previous call, so the order of calls within a test matters.
struct SlatePickingTest : ::testing::Test {
  AppState s;
  void SetUp() override { deFault(s); }
};

// The abscissas -2 .. 6 spread over -10 .. 10, which gives 20 / 8 = 2.5 slate units per unit of
// tau and an offset of -5. Hence tau 0 lands at -5 and tau 2 at 0.
TEST_F(SlatePickingTest, ScaleOfTheDefaultShapes) {
  const SlateScale k = calculatePickingScale(s.ctl, s.statics);
  EXPECT_EQ(k.miny, 0);
  EXPECT_EQ(k.maxy, 1);
  EXPECT_EQ(k.minx, -2);
  EXPECT_EQ(k.maxx, 6);
  EXPECT_DOUBLE_EQ(lin(-2, k.mx, k.bx), -10);
  EXPECT_DOUBLE_EQ(lin(0, k.mx, k.bx), -5);  // the value axis, a quarter across
  EXPECT_DOUBLE_EQ(lin(2, k.mx, k.bx), 0);   // the F/G boundary at the centre
  EXPECT_DOUBLE_EQ(lin(6, k.mx, k.bx), 10);
  EXPECT_DOUBLE_EQ(lin(0, k.my, k.by), -10);  // non-negative data: zero on the bottom edge
  EXPECT_DOUBLE_EQ(lin(1, k.my, k.by), 10);
}

TEST_F(SlatePickingTest, ScaleSpansBothDevelopmentsAndZero) {
  // The lowest value sits in F and the highest in G, so a scale taken from one curve alone would
  // fail. The span of 5 gives 20 / 5 = 4 slate units per unit of value, which puts zero at -10 + 2
  // * 4 = -2.
  s.ctl.pickF[3].value = -2;
  s.ctl.pickG[100].value = 3;
  SlateScale k = calculatePickingScale(s.ctl, s.statics);
  EXPECT_EQ(k.miny, -2);
  EXPECT_EQ(k.maxy, 3);
  EXPECT_DOUBLE_EQ(lin(-2, k.my, k.by), -10);
  EXPECT_DOUBLE_EQ(lin(3, k.my, k.by), 10);
  EXPECT_DOUBLE_EQ(lin(0, k.my, k.by), -2);

  for (auto& p : s.ctl.pickF) p.value = 0.5;  // all positive: zero still included
  for (auto& p : s.ctl.pickG) p.value = 0.25;
  k = calculatePickingScale(s.ctl, s.statics);
  EXPECT_EQ(k.miny, 0);
  EXPECT_EQ(k.maxy, 0.5);
}

// With every value zero the range has no height, and dividing by it would give no finite scale.
// The range 0 .. 1 stands in for it.
TEST_F(SlatePickingTest, AllZeroValuesKeepAFiniteScale) {
  for (auto& p : s.ctl.pickF) p.value = 0;
  for (auto& p : s.ctl.pickG) p.value = 0;
  const SlateScale k = calculatePickingScale(s.ctl, s.statics);
  EXPECT_EQ(k.miny, 0);
  EXPECT_EQ(k.maxy, 1);
  EXPECT_DOUBLE_EQ(lin(0, k.my, k.by), -10);
  EXPECT_DOUBLE_EQ(lin(1, k.my, k.by), 10);
}

// One selection record with the two names of a control cube.
void record(std::vector<unsigned>& buf, unsigned minDepth, unsigned group, unsigned index) {
  // Each record is five words in OpenGL's selection layout: the number of names, the least and
  // greatest depth, then the names themselves.
  buf.insert(buf.end(), {2u, minDepth, minDepth + 10, group, index});
}

struct HitCase {
  const char* what;
  std::vector<unsigned> buffer;
  // The count handed to processhits, which may exceed the records the buffer really holds.
  int hits;
  int dragmode;
  int group;  // expected pickedcube afterwards
  int index;
};

TEST_F(SlatePickingTest, ProcesshitsChoosesTheRecord) {
  std::vector<HitCase> cases;
  {
    HitCase c{"one hit", {}, 1, 0, 2, 7};
    record(c.buffer, 100, 2, 7);
    cases.push_back(c);
  }
  {
    HitCase c{"tie of points 0 and 1: the first wins", {}, 2, 0, 1, 0};
    record(c.buffer, 500, 1, 0);
    record(c.buffer, 500, 1, 1);
    cases.push_back(c);
  }
  {
    HitCase c{"tie of F's last and G's first: F wins", {}, 2, 0, 1, 12};
    // Equal depths are settled by position across the groups too: the earlier record is kept.
    record(c.buffer, 500, 1, 12);
    record(c.buffer, 500, 2, 0);
    cases.push_back(c);
  }
  {
    HitCase c{"greatest minimum depth wins, first position", {}, 3, 0, 1, 3};
    record(c.buffer, 0xF0000000u, 1, 3);  // beyond INT_MAX: depths compare unsigned
    record(c.buffer, 200, 2, 5);
    record(c.buffer, 300, 2, 6);
    cases.push_back(c);
  }
  {
    HitCase c{"greatest minimum depth wins, last position", {}, 3, 0, 2, 6};
    record(c.buffer, 100, 1, 3);
    record(c.buffer, 200, 2, 5);
    record(c.buffer, 300, 2, 6);
    cases.push_back(c);
  }
  // Without a hit outside drag mode the earlier choice is cleared to -1, -1 rather than left
  // standing.
  cases.push_back({"no hits", {}, 0, 0, -1, -1});
  {
    HitCase c{"drag mode keeps the choice", {}, 1, 1, 1, 4};
    record(c.buffer, 100, 2, 9);
    cases.push_back(c);
  }
  cases.push_back({"drag mode, no hits", {}, 0, 1, 1, 4});
  {
    HitCase c{"count beyond the buffer: only whole records", {}, 3, 0, 2, 2};
    record(c.buffer, 100, 2, 2);
    // The buffer ends after 7 words though the count says 3 hits. The fragment's depth of 900
    // would beat 100 if it were taken for a record.
    c.buffer.insert(c.buffer.end(), {2u, 900u});  // a cut-off record
    cases.push_back(c);
  }
  for (const auto& c : cases) {
    // Every case starts from the choice 1, 4, which only the drag mode cases expect to find again,
    // so a choice wrongly kept or wrongly replaced shows up.
    s.pick.pickedcube[0] = 1;
    s.pick.pickedcube[1] = 4;
    processhits(s.pick, c.dragmode, c.hits, c.buffer);
    EXPECT_EQ(s.pick.pickedcube[0], c.group) << c.what;
    EXPECT_EQ(s.pick.pickedcube[1], c.index) << c.what;
  }
}

// The arguments are the value per pixel, the new row and the previous row. Rows count downward, so
// moving from 100 to 90 gives 0.006 * 10 = +0.06.
TEST(SlateDrag, DeltaIsTorqPerPixelUpward) {
  EXPECT_EQ(dragDelta(0.006, 90, 100), 0.06f);
  EXPECT_EQ(dragDelta(0.006, 110, 100), -0.06f);
  EXPECT_EQ(dragDelta(0.006, 100, 100), 0.0f);
  EXPECT_EQ(dragDelta(0.5, 0, 479), static_cast<float>(0.5 * 479));
  EXPECT_EQ(dragDelta(0.006, -20, 10), static_cast<float>(0.006 * 30));  // above the window
  EXPECT_EQ(dragDelta(1.0, INT_MIN, INT_MAX), 4294967295.0f);           // no int overflow
  EXPECT_EQ(dragDelta(1.0, INT_MAX, INT_MIN), -4294967295.0f);
}

struct SlateDragTest : SlatePickingTest {
  void SetUp() override {
    SlatePickingTest::SetUp();
    // The row from which the first dragtrack of each test measures its motion.
    s.pick.mousePosition[1] = 200;
  }
  // Analysis tables equal a fresh computeAll of the current F and G.
  void expectAnalysisCurrent() {
    Analysis fresh;
    // Copying the bytes takes any padding along, so the memcmp below differs only where computeAll
    // writes something else. Working on the copy leaves the state under test untouched.
    std::memcpy(&fresh, &s.an, sizeof fresh);
    computeAll(fresh);
    EXPECT_EQ(std::memcmp(&fresh, &s.an, sizeof fresh), 0);
  }
};

TEST_F(SlateDragTest, TenPixelsUpRaiseThePickedValue) {
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 5;
  const Analysis before = s.an;
  dragtrack(s, 1, 300, 196, 0);
  dragtrack(s, 1, 300, 190, 0);
  // The steps are 200 to 196 and 196 to 190, 4 and 6 pixels. Each delta is rounded to float before
  // it is added to the double, so the exact comparison must add the two separately instead of
  // using 0.06f.
  EXPECT_EQ(s.ctl.controlF[5].value, 1.0 + 0.024f + 0.036f);  // one float step per frame
  EXPECT_NEAR(s.an.funcF[48].value, 1.06, 1e-6);
  EXPECT_NE(s.an.funcFandG[120].value, before.funcFandG[120].value);
  EXPECT_NE(s.an.funcFhat[60].re, before.funcFhat[60].re);
  expectAnalysisCurrent();
  EXPECT_EQ(s.pick.mousePosition[0], 300);
  EXPECT_EQ(s.pick.mousePosition[1], 190);
  EXPECT_EQ(s.pick.mousePosition[2], 0);

  const double held = s.ctl.controlF[5].value;
  dragtrack(s, 1, 420, 190, 0);  // horizontal motion only
  EXPECT_EQ(s.ctl.controlF[5].value, held);
}

TEST_F(SlateDragTest, DraggingPastTheTopEdgeKeepsRaising) {
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 5;
  dragtrack(s, 1, -5, -30, 0);  // GLUT reports the pointer above and left of the window
  // From row 200 to row -30 is 230 pixels, a rise of 1.38. Clamping the row at 0 would stop the
  // rise at 1.2.
  EXPECT_EQ(s.ctl.controlF[5].value, 1.0 + static_cast<float>(0.006 * 230));
  EXPECT_EQ(s.pick.mousePosition[0], -5);
  EXPECT_EQ(s.pick.mousePosition[1], -30);
  expectAnalysisCurrent();
}

TEST_F(SlateDragTest, GroupTwoEditsG) {
  s.flags.dragmode = 1;
  s.pick.pickedcube[0] = 2;
  s.pick.pickedcube[1] = 11;
  const double f60 = s.an.funcF[60].value;
  dragtrack(s, 0, 0, 210, 0);  // 10 pixels down
  EXPECT_EQ(s.ctl.controlG[11].value, 1.0 - 0.06f);
  // The sample is compared with the control value rounded to float, while the control point itself
  // keeps the double.
  EXPECT_EQ(s.an.funcG[120].value, static_cast<float>(1.0 - 0.06f));
  EXPECT_EQ(s.an.funcF[60].value, f60);
  expectAnalysisCurrent();
}

TEST_F(SlateDragTest, MotionOutsideDragModeIsUsedUp) {
  s.pick.pickedcube[0] = 1;
  s.pick.pickedcube[1] = 3;
  // The call stores row 150 even though it edits nothing. Otherwise the grab that follows would
  // apply the 50 hovered pixels at once, a jump of 0.3.
  dragtrack(s, 0, 10, 150, 0);  // hovering: 50 pixels up, no edit
  EXPECT_EQ(s.ctl.controlF[3].value, 1.0);
  s.flags.dragmode = 1;
  dragtrack(s, 0, 10, 150, 0);  // grabbed, pointer still: nothing left to apply
  EXPECT_EQ(s.ctl.controlF[3].value, 1.0);
  dragtrack(s, 0, 10, 149, 0);
  EXPECT_EQ(s.ctl.controlF[3].value, 1.0 + 0.006f);
}

TEST_F(SlateDragTest, GrabbingNothingEditsNothing) {
  s.flags.dragmode = 1;
  const Analysis before = s.an;
  const Controls ctlBefore = s.ctl;
  // The pointer moves 100 pixels up in drag mode with no cube chosen, so an edit that ignored the
  // missing choice would change the bytes compared below.
  dragtrack(s, 1, 10, 100, 0);
  EXPECT_EQ(std::memcmp(&before, &s.an, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&ctlBefore, &s.ctl, sizeof ctlBefore), 0);
}

}  // namespace
