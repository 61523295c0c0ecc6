// The strip's lecturer's tools and sample shifts without a display: a press
// through the strip's path (the gesture's Control command, the control's
// key, the keyboard and the shell's keys) gives the state and dump its key
// gives; a held shift repeats by the frame's clock and stops at the release
// or off the control; o's notice names the file by its absolute path and
// shows the link.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/idle_pass.h"
#include "app/lecture_keys.h"
#include "app/pointer_input.h"
#include "formats/dump.h"
#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "model/held_press.h"
#include "overlay/control_strip.h"

namespace {

namespace fs = std::filesystem;

// A clock the test moves by hand, in the idle pass's readings.
long long clockMillis = 1700000000000;
ClockReading testClock() { return {clockMillis / 1000, static_cast<int>(clockMillis % 1000)}; }

struct StripTools : ::testing::Test {
  AppState s;
  Lecture lecture;
  GestureState gestures;
  fs::path dir;

  void SetUp() override {
    dir = fs::weakly_canonical(fs::path(testing::TempDir()) / ("strip_tools_" + std::to_string(getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir);
    lecture.saveDir = dir.string();
    s = fresh();
  }
  void TearDown() override { fs::remove_all(dir); }

  static AppState fresh() {
    AppState a;
    deFault(a);
    a.input.xwide = 640;
    a.input.yhigh = 480;
    a.input.controlStrip = true;
    refreshFrameRecord(a);
    return a;
  }

  // The pointer at the centre of the control labelled `label` (pixels from
  // the top left, as GLUT gives them).
  std::pair<int, int> centreOf(const char* label) const {
    const StripLayout lay = stripLayout(stripView(s));  // kept: the control points into it
    const PlacedControl* c = placedControlNamed(lay, label);
    if (c == nullptr) throw std::runtime_error(std::string("no control ") + label);
    return {static_cast<int>((c->box.x0 + c->box.x1) / 2), static_cast<int>(s.input.yhigh - (c->box.y0 + c->box.y1) / 2)};
  }

  // What the shell does with a key a control or the keyboard types.
  void type(unsigned char key) {
    if (keyboard(s, key) != KeyOutcome::Quit) lectureKey(s, lecture, key);
  }

  // A left press on the control, as the window's mouse handler runs it:
  // the gesture's Control command, the key of the control it names (held
  // from clockMillis when it repeats), typed.
  void press(const char* label) {
    const auto [x, y] = centreOf(label);
    s.input.XX = x;
    s.input.YY = y;
    for (const PointerCommand& c : pointerEvent(gestures, {PointerEvent::Kind::Button, kLeftButton, kButtonDown, x, y},
                                                pointerContext(s, CubeHit{}))) {
      applyPointerCommand(s, c);
      if (c.kind == PointerCommand::Kind::Control)
        if (const unsigned char key = pressStripControl(s, c.index, clockMillis)) type(key);
    }
  }
  void release() {
    for (const PointerCommand& c :
         pointerEvent(gestures, {PointerEvent::Kind::Button, kLeftButton, kButtonUp, s.input.XX, s.input.YY}, pointerContext(s)))
      applyPointerCommand(s, c);
    endStripHold(s, s.input.XX, s.input.YY, true);
  }
  // One idle pass at clockMillis and the repeats it gives, typed as the
  // shell types them.
  IdleStep idlePassNow() {
    const IdleStep step = idleStep(s, false, testClock);
    for (int i = 0; i < step.pass.repeats; ++i) type(s.input.held.key);
    return step;
  }
};

// The dump without the pointer's position, where the press was and the key was not.
nlohmann::ordered_json withoutPointer(nlohmann::ordered_json dump) {
  for (const char* field : {"XX", "YY"}) dump.erase(field);
  return dump;
}

TEST_F(StripTools, EachNewControlGivesTheStateAndDumpOfItsKey) {
  struct Case {
    const char* label;
    unsigned char key;
    enum Effect { Dump, Latch, File } effect;  // what it changes: the dump, a latch the frame takes, a file
  };
  const Case cases[] = {
      {"figure", 'e', Case::Latch}, {"GIF", 'E', Case::Latch}, {"link", 'o', Case::File}, {"present", 'P', Case::Dump},
      {"F<<", '{', Case::Dump},     {"F>>", '}', Case::Dump},  {"G<<", '[', Case::Dump},  {"G>>", ']', Case::Dump},
  };
  const nlohmann::ordered_json start = withoutPointer(stateJson(fresh()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ControlRow* row = stripControlNamed(c.label);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(controlKey(*row), c.key);
    EXPECT_EQ(controlTip(*row).substr(controlTip(*row).size() - 4), std::string(" (") + char(c.key) + ")");

    s = fresh();
    press(c.label);
    release();
    const nlohmann::ordered_json pressed = withoutPointer(stateJson(s));
    const std::string pressedNotice = s.lecture.notice.text;

    AppState byPress = s;
    s = fresh();
    fs::remove_all(dir);
    fs::create_directories(dir);
    type(c.key);
    EXPECT_EQ(pressed, withoutPointer(stateJson(s)));
    EXPECT_EQ(pressedNotice, s.lecture.notice.text);
    // The press must change something for the test to mean anything.
    EXPECT_EQ(pressed != start, c.effect == Case::Dump);
    int latched = 0;  // figures and animations wait for the frame: their latches
    for (KeyCommand latch : {KeyCommand::SaveFrame, KeyCommand::SaveSweep}) {
      const int byPressLatch = takeLatch(byPress, latch);
      EXPECT_EQ(byPressLatch, takeLatch(s, latch));
      latched += byPressLatch;
    }
    EXPECT_EQ(latched > 0, c.effect == Case::Latch);
    EXPECT_EQ(fs::exists(dir / "vexoskel-state-001.json"), c.effect == Case::File);
  }
}

TEST_F(StripTools, ShiftButtonsMoveTheirFunctionAndUndoAsTheKeysDo) {
  for (const char* label : {"G>>", "G>>", "F<<", "G<<", "F>>", "F>>"}) {
    press(label);
    release();
  }
  EXPECT_EQ(s.ctl.shiftG, 1);
  EXPECT_EQ(s.ctl.shiftF, 1);
  press("undo");
  release();
  EXPECT_EQ(s.ctl.shiftF, 0);
}

TEST(HeldPress, RepeatsAfterTheDelayThenAtTheRateUntilReleased) {
  struct Row {
    const char* what;
    long long at;  // milliseconds since the press; -1: the release
    int total;     // repeats given by then
  };
  const Row rows[] = {
      {"pressed", 0, 0},
      {"held 300 ms", 300, 0},
      {"held 399 ms", 399, 0},
      {"held 400 ms: the first", 400, 1},
      {"held 500 ms", 500, 2},            // 400, 480
      {"held 1 s", 1000, 8},              // 400, 480, ..., 960
      {"released", -1, 8},
      {"long after the release", 3000, 8},
  };
  HeldPress h;
  holdPress(h, ']', 0);
  int total = 0;
  for (const Row& r : rows) {
    if (r.at < 0) releasePress(h);
    else total += repeatsDue(h, r.at);
    EXPECT_EQ(total, r.total) << r.what;
  }
  EXPECT_EQ(h.key, 0);

  holdPress(h, '[', 10000);
  EXPECT_EQ(repeatsDue(h, 12000), 21) << "a slow frame gives all that came due: the rate is the clock's";
  EXPECT_EQ(repeatsDue(h, 12000), 0) << "each is given once";
  EXPECT_EQ(repeatsDue(h, 9000), 0) << "a clock that stepped back gives none";
  EXPECT_EQ(repeatsDue(h, 12000 + 24 * 3600 * 1000LL), kMostRepeatsAtOnce) << "nor one set a day forward a day's worth";
}

TEST_F(StripTools, AHeldShiftRepeatsByTheFramesClockAndStopsAtTheReleaseOrOffTheControl) {
  clockMillis = 1700000000000;
  press("G>>");
  EXPECT_EQ(s.ctl.shiftG, 1);
  clockMillis += 300;
  IdleStep step = idlePassNow();
  EXPECT_EQ(step.pass.repeats, 0);
  EXPECT_TRUE(step.keepIdling) << "frames keep coming while it is held";
  clockMillis += 200;  // 500 ms
  step = idlePassNow();
  EXPECT_EQ(step.pass.repeats, 2);
  EXPECT_TRUE(step.redisplay);
  clockMillis += 500;  // 1 s
  idlePassNow();
  EXPECT_EQ(s.ctl.shiftG, 1 + 8);
  release();
  clockMillis += 1000;
  step = idlePassNow();
  EXPECT_EQ(step.pass.repeats, 0);
  EXPECT_FALSE(step.keepIdling) << "an untouched window waits again";
  EXPECT_EQ(s.ctl.shiftG, 9);
}

TEST_F(StripTools, LeavingTheHeldControlStopsItButSlidingAlongItDoesNot) {
  clockMillis = 1700000000000;
  press("F<<");
  const auto [x, y] = centreOf("F<<");
  endStripHold(s, x + 2, y, false);  // still on it
  EXPECT_EQ(s.input.held.key, '{');
  const auto [ox, oy] = centreOf("F>>");
  endStripHold(s, ox, oy, false);  // onto its neighbour
  EXPECT_EQ(s.input.held.key, 0);
  clockMillis += 1000;
  EXPECT_EQ(idlePassNow().pass.repeats, 0);
  EXPECT_EQ(s.ctl.shiftF, -1);

  press("figure");  // a control that does not repeat holds nothing
  EXPECT_EQ(s.input.held.key, 0);
}

TEST_F(StripTools, TheLinksNoticeNamesTheFileByItsAbsolutePathAndShowsTheLink) {
  lecture.saveDir = fs::relative(dir).string();  // as started from another folder
  ASSERT_FALSE(fs::path(lecture.saveDir).is_absolute());
  press("link");
  const std::string file = (dir / "vexoskel-state-001.json").string();
  ASSERT_TRUE(fs::exists(file));
  const std::string& notice = s.lecture.notice.text;
  EXPECT_EQ(notice.rfind("state saved to " + file + "; ", 0), 0u) << notice;
  // A run without a window copies nothing: the link is on standard output.
  EXPECT_NE(notice.find("; link on standard output: vexo1,"), std::string::npos) << notice;
}

}  // namespace
