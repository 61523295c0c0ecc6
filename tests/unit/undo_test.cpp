// Undo and redo (u, U) of drags, shape changes and resets, the depth of the
// record, and the view reset (r) that keeps the shapes and the slide.
#include "app/pointer_input.h"
#include "formats/dump.h"
#include "input/gestures.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "slate/picking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using ojson = nlohmann::ordered_json;

// A clock that moves on 50 ms at every reading, so navigation steps move.
ClockReading steppingClock() {
  static long long ms = 1000000;
  ms += 50;
  return {ms / 1000, static_cast<int>(ms % 1000)};
}

// Everything an edit or its undo may change, as the dump writes it.
ojson editable(const AppState& s) {
  const ojson d = stateJson(s);
  ojson out;
  for (const char* key : {"funcF", "funcG", "funcFhat", "funcGhat", "funcFandG", "funcFandGhat", "funcFhatGhat",
                          "controlF", "controlG", "pickF", "pickG", "selectF", "selectG", "MX_3", "MY_3", "MZ_3",
                          "BY_3"})
    out[key] = d[key];
  return out;
}

struct Undo : ::testing::Test {
  AppState s;
  void SetUp() override {
    deFault(s);
    s.input.xwide = 640;
    s.input.yhigh = 480;
  }
  GestureState gestures;
  // A left press or release at (100, y) through the pointer gestures, with
  // `target` under a press.
  void button(int state, int y, const PointerTarget& target = {}) {
    mousepushed(s, 0, state, 100, y, 0);
    PointerContext c;
    c.target = target;
    c.grabbed = s.flags.dragmode == 1;
    for (const PointerCommand& cmd : pointerEvent(gestures, {PointerEvent::Kind::Button, kLeftButton, state, 100, y}, c))
      applyPointerCommand(s, cmd);
  }
  // A drag as the frame runs it: a click on a cube, `frames` steps of `dy`
  // pixels each, a click again.
  void drag(int group, int index, int frames, int dy) {
    PointerTarget cube;
    cube.area = PointerArea::Slate;
    cube.cubeGroup = group;
    cube.cubeIndex = index;
    int y = 200;
    button(kButtonDown, y, cube);
    button(kButtonUp, y);
    for (int i = 0; i < frames; ++i) {
      y += dy;
      mousemoved(s, 100, y);
      slatePointer(s, CubeHit{group, index});
    }
    button(kButtonDown, y);
    button(kButtonUp, y);
    slatePointer(s, CubeHit{});
  }
};

TEST_F(Undo, ADragThenURestoresTheSamplesExactlyAndURedoesIt) {
  keyboard(s, 'f');  // the bell: a drag turns it into its spline, which undo must take back too
  const ojson before = editable(s);
  const SamplePair f48 = s.an.funcF[48];
  drag(1, 5, 10, -3);
  ASSERT_NE(s.an.funcF[48].value, f48.value) << "the drag did not reach the samples";
  const ojson after = editable(s);
  keyboard(s, 'u');
  EXPECT_EQ(editable(s), before);
  EXPECT_EQ(std::memcmp(&s.an.funcF[48], &f48, sizeof f48), 0);
  keyboard(s, 'U');
  EXPECT_EQ(editable(s), after);
}

TEST_F(Undo, ADragOverManyFramesIsOneStepAndEachGrabStartsANewOne) {
  const ojson start = editable(s);
  drag(1, 5, 12, -2);
  const ojson first = editable(s);
  drag(2, 7, 6, 3);
  ASSERT_NE(editable(s), first);
  ASSERT_EQ(s.history.undo.size(), 2u);
  keyboard(s, 'u');
  EXPECT_EQ(editable(s), first);
  keyboard(s, 'u');
  EXPECT_EQ(editable(s), start);
  EXPECT_FALSE(undoEdit(s));
  EXPECT_EQ(s.lecture.notice.text, "nothing to undo");
}

TEST_F(Undo, PressingAwayFromACubeRecordsNothing) {
  PointerTarget slate;
  slate.area = PointerArea::Slate;
  for (int i = 0; i < 2; ++i) {
    button(kButtonDown, 10, slate);
    slatePointer(s, CubeHit{});
    button(kButtonUp, 10);
  }
  EXPECT_TRUE(s.history.undo.empty());
}

TEST_F(Undo, UndoingAResetBringsBackShapesFlagsViewAndSlide) {
  keyboard(s, 'g');
  drag(1, 3, 5, -4);
  for (char k : std::string("45iiMMMv")) keyboard(s, static_cast<unsigned char>(k));
  s.mats.aff[12] = 0.75f;
  const ojson before = stateJson(s);
  keyboard(s, 'z');
  ASSERT_EQ(s.flags.drawfhat, 0);
  keyboard(s, 'u');
  const ojson back = stateJson(s);
  for (const char* key : {"funcF", "funcG", "controlF", "selectG", "drawfhat", "drawghat", "binoc", "zoom", "creep",
                          "aff", "MY_3"})
    EXPECT_EQ(back[key], before[key]) << key;
  keyboard(s, 'U');
  EXPECT_EQ(s.flags.selectG, 0);
  EXPECT_EQ(s.view.creep, 0);
}

TEST_F(Undo, ShapeKeysAreStepsTheSlideAndNavigationAreNot) {
  keyboard(s, 'f');
  keyboard(s, 'g');
  for (char k : std::string("mmMi ")) keyboard(s, static_cast<unsigned char>(k));
  EXPECT_EQ(s.history.undo.size(), 2u);
  const double creep = s.view.creep;
  keyboard(s, 'u');
  EXPECT_EQ(s.flags.selectG, 0);
  EXPECT_EQ(s.flags.selectF, 1);
  EXPECT_EQ(s.view.creep, creep);  // a shape's undo keeps the slide where it is
}

TEST_F(Undo, TheRecordHoldsTheLatestHundredEdits) {
  std::vector<ojson> states;
  for (int i = 0; i < 150; ++i) {
    states.push_back(editable(s));
    drag(1 + i % 2, i % kControlPoints, 1, 1 + i % 3);
  }
  EXPECT_EQ(s.history.undo.size(), kUndoDepth);
  int undone = 0;
  while (undoEdit(s)) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(editable(s), states[50]);
  int redone = 0;
  while (redoEdit(s)) ++redone;
  EXPECT_EQ(redone, 100);
  drag(1, 2, 1, 1);
  keyboard(s, 'u');
  keyboard(s, 'u');
  keyboard(s, 'f');  // a new edit after undoing forgets what was undone
  EXPECT_FALSE(redoEdit(s));
  EXPECT_EQ(s.lecture.notice.text, "nothing to redo");
}

TEST_F(Undo, UndoInTheMiddleOfADragEndsIt) {
  drag(1, 5, 3, -2);
  PointerTarget cube;
  cube.area = PointerArea::Slate;
  cube.cubeGroup = 1;
  cube.cubeIndex = 4;
  button(kButtonDown, 200, cube);  // grab
  mousemoved(s, 100, 190);
  slatePointer(s, CubeHit{1, 4});
  const ojson dragged = editable(s);
  keyboard(s, 'u');
  EXPECT_EQ(s.flags.dragmode, 0);
  EXPECT_EQ(s.pick.pickedcube[0], -1);
  mousemoved(s, 100, 150);
  slatePointer(s, CubeHit{});  // moving on edits nothing
  keyboard(s, 'U');
  EXPECT_EQ(editable(s), dragged);
}

TEST_F(Undo, ResetViewKeepsShapesSlideAndFlags) {
  keyboard(s, 'f');
  for (char k : std::string("456MMM iiS0.5q")) keyboard(s, static_cast<unsigned char>(k));
  keyboard(s, 'b');
  s.input.XX = 600;
  s.input.YY = 50;
  s.input.PAW = kMiddleBit;
  for (int i = 0; i < 5; ++i) chaptrack(s, s.input.PAW, s.input.XX, s.input.YY, 0, steppingClock);
  ASSERT_NE(s.mats.starmat[0], 1.0f) << "the fly steps did not turn the stars";
  s.mats.aff[12] = 1.5f;
  const AppState before = s;
  keyboard(s, 'r');
  AppState fresh;
  deFault(fresh);
  EXPECT_EQ(std::memcmp(s.mats.aff, fresh.mats.aff, sizeof s.mats.aff), 0);
  EXPECT_EQ(std::memcmp(s.mats.starmat, fresh.mats.starmat, sizeof s.mats.starmat), 0);
  EXPECT_EQ(s.view.zoom, fresh.view.zoom);
  EXPECT_EQ(s.view.speed, fresh.view.speed);
  EXPECT_EQ(s.view.torq, fresh.view.torq);
  EXPECT_EQ(s.flags.mode, 1);
  EXPECT_EQ(s.view.creep, before.view.creep);
  EXPECT_NE(s.view.creep, 0);
  EXPECT_EQ(editable(s), editable(before));
  for (int Flags::*f : {&Flags::drawfhat, &Flags::drawghat, &Flags::drawfghat, &Flags::drawcoordtopright,
                        &Flags::friz, &Flags::selectF})
    EXPECT_EQ(s.flags.*f, before.flags.*f);
  keyboard(s, 'u');  // and r can be undone
  EXPECT_EQ(s.view.zoom, before.view.zoom);
  EXPECT_EQ(s.mats.aff[12], 1.5f);
  EXPECT_EQ(s.flags.mode, 0);
}

}  // namespace
