// The idle pass's decisions whether it asks for a frame and whether frames
// keep coming, the number of frames an input costs, the notice's timer, and
// the navigation step's first interval after the program waited.
#include "app/idle_pass.h"

#include <gtest/gtest.h>

#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "model/keys.h"

namespace {

// A clock the test moves by hand.
ClockReading now{1700000000, 0};
ClockReading testClock() { return now; }
void advance(int millis) {
  const long long ms = now.seconds * 1000 + now.millis + millis;
  now = {ms / 1000, static_cast<int>(ms % 1000)};
}

AppState still() {
  AppState s;
  deFault(s);
  s.input.xwide = 640;
  s.input.yhigh = 480;
  s.input.XX = 320;  // the pointer rests in the dead zone at the window's centre
  s.input.YY = 240;
  return s;
}

// `wants`: the idle callback stays registered; `frame`: it asks for a frame.
TEST(WantsFrames, OnlyWhileSomethingMovesWithoutInput) {
  struct Case {
    const char* what;
    void (*set)(AppState&, IdlePass&, bool&);
    bool wants, frame;
  };
  const Case cases[] = {
      {"an untouched window", [](AppState&, IdlePass&, bool&) {}, false, false},
      {"a playing slide", [](AppState& s, IdlePass&, bool&) { keyboard(s, 'p'); }, true, true},
      {"a paused slide", [](AppState& s, IdlePass&, bool&) { keyboard(s, 'p'); keyboard(s, 'p'); }, false, false},
      {"the torus sequencer", [](AppState& s, IdlePass&, bool&) { s.flags.morph = 1; }, true, true},
      {"a navigation step that moved", [](AppState&, IdlePass& p, bool&) { p.viewMoved = true; }, true, true},
      // Nothing moved yet: one more pass, but no frame to show.
      {"a step that measured no time", [](AppState&, IdlePass& p, bool&) { p.stepUntimed = true; }, true, false},
      {"a drag with a button held", [](AppState& s, IdlePass&, bool&) { s.flags.dragmode = 1; s.input.PAW = 1; }, true, true},
      {"drag mode, no button", [](AppState& s, IdlePass&, bool&) { s.flags.dragmode = 1; }, false, false},
      {"a button, no drag mode", [](AppState& s, IdlePass&, bool&) { s.input.PAW = 1; }, false, false},
      {"picture work", [](AppState&, IdlePass&, bool& work) { work = true; }, true, true},
      {"a notice not yet shown", [](AppState& s, IdlePass&, bool&) { postNotice(s.lecture.notice, "saved"); }, true, true},
      {"a notice being shown (its timer wakes)",
       [](AppState& s, IdlePass&, bool&) {
         postNotice(s.lecture.notice, "saved");
         ageNotice(s.lecture.notice, 5000);
       },
       false, false},
  };
  for (const Case& c : cases) {
    AppState s = still();
    IdlePass pass;
    bool work = false;
    c.set(s, pass, work);
    EXPECT_EQ(wantsFrames(s, pass, work), c.wants) << c.what;
    EXPECT_EQ(needsFrame(s, pass, work), c.frame) << c.what;
  }
}

// The shell's loop without a window: an input callback asks for its one
// frame and wakes the idle callback (restarting the step's timing), whose
// passes then run 20 ms apart until one lets the window wait. A frame ages
// the notice, as the frame's update does. Returns the frames asked for, or
// -1 when the passes never settle.
int framesAfter(AppState& s, void (*input)(AppState&)) {
  int frames = 0;
  const auto frame = [&] {
    ++frames;
    ageNotice(s.lecture.notice, now.seconds * 1000 + now.millis);
  };
  if (input) {
    input(s);
    frame();
  }
  restartTiming(s.timing);
  for (int pass = 0; pass < 10; ++pass) {
    advance(20);
    const IdleStep step = idleStep(s, false, testClock);
    if (step.redisplay) frame();
    if (!step.keepIdling) return frames;
  }
  return -1;
}

TEST(IdleStep, AnInputCostsOneFrameAndAStillWindowNone) {
  struct Case {
    const char* what;
    void (*input)(AppState&);
    int frames;
  };
  const Case cases[] = {
      {"a still window woken", nullptr, 0},
      {"m: the slide a sample on", [](AppState& s) { keyboard(s, 'm'); }, 1},
      {"a flag key (F^)", [](AppState& s) { keyboard(s, '4'); }, 1},
      {"a key with navigation off", [](AppState& s) { s.ff = 0; keyboard(s, 'm'); }, 1},
      {"a key that posts a notice", [](AppState& s) { postNotice(s.lecture.notice, "saved"); }, 1},
      {"a pointer move inside the dead zone", [](AppState& s) { s.input.XX += 2; }, 1},
  };
  for (const Case& c : cases) {
    AppState s = still();
    EXPECT_EQ(framesAfter(s, c.input), c.frames) << c.what;
  }
  // What moves between inputs keeps asking for a frame every pass.
  AppState s = still();
  keyboard(s, 'p');
  EXPECT_EQ(framesAfter(s, nullptr), -1) << "a playing slide";
}

TEST(IdlePass, AStillWindowSettlesAndNavigationInputMovesTheView) {
  AppState s = still();
  IdlePass pass = idlePass(s, testClock);  // the first reading measures no interval
  EXPECT_TRUE(pass.stepUntimed);
  advance(20);
  pass = idlePass(s, testClock);
  EXPECT_FALSE(pass.viewMoved);
  EXPECT_FALSE(wantsFrames(s, pass, false));  // the window may wait now

  struct Input {
    const char* what;
    void (*set)(AppState&);
  };
  const Input inputs[] = {
      {"pointer off the centre, turning on", [](AppState& s) { s.flags.friz = 0; s.input.XX = 600; }},
      {"left button (roll), turning on", [](AppState& s) { s.flags.friz = 0; s.input.PAW = kLeftBit; }},
      {"middle button (flight)", [](AppState& s) { s.input.PAW = kMiddleBit; }},
      {"arrow key", [](AppState& s) { specialkeybo(s, kKeyUp); }},
  };
  for (const Input& in : inputs) {
    AppState moved = s;
    in.set(moved);
    advance(20);
    pass = idlePass(moved, testClock);
    EXPECT_TRUE(pass.viewMoved) << in.what;
    EXPECT_TRUE(wantsFrames(moved, pass, false)) << in.what;
  }

  s.input.XX = 600;  // off the centre, but turning is frozen (the default)
  advance(20);
  pass = idlePass(s, testClock);
  EXPECT_FALSE(pass.viewMoved);
  s.flags.friz = 0;
  keyboard(s, '=');  // navigation off: the pointer turns nothing
  advance(20);
  pass = idlePass(s, testClock);
  EXPECT_FALSE(pass.viewMoved);
  EXPECT_FALSE(wantsFrames(s, pass, false));
}

// The first step after a long wait must not take the wait for its interval:
// with the pointer off the centre, the view turns by a step's angle, not by
// what a minute of turning would give.
TEST(IdlePass, FirstStepAfterAWaitTurnsNoFurtherThanARegularStep) {
  for (bool restarted : {false, true}) {
    AppState s = still();
    s.flags.friz = 0;
    s.input.XX = 600;
    for (int i = 0; i < 10; ++i) {
      idlePass(s, testClock);
      advance(20);
    }
    const Matrices before = s.mats;
    advance(60000);  // a minute with no frames
    if (restarted) restartTiming(s.timing);
    IdlePass pass = idlePass(s, testClock);
    if (restarted) {
      EXPECT_TRUE(pass.stepUntimed);
      EXPECT_TRUE(wantsFrames(s, pass, false));  // one more pass to find out whether the view turns
      advance(20);
      pass = idlePass(s, testClock);
      EXPECT_TRUE(pass.viewMoved);
    }
    // The turn about y since `before`: the cosine of its angle, from the
    // first column of the rotation (aff's translation part is unchanged).
    const float c = s.mats.aff[0] * before.aff[0] + s.mats.aff[2] * before.aff[2];
    if (restarted)
      EXPECT_GT(c, 0.98f);  // a few degrees at most
    else
      EXPECT_LT(c, 0.98f);  // without the restart the minute flings the view
  }
}

TEST(NoticeTimer, WaitsForTheRestOfTheNoticesTime) {
  Notice n;
  EXPECT_EQ(noticeWaitMillis(n, 1000), -1);  // none
  postNotice(n, "saved");
  EXPECT_EQ(noticeWaitMillis(n, 1000), -1);  // not shown yet: a frame comes first
  ageNotice(n, 1000);
  EXPECT_EQ(noticeWaitMillis(n, 1000), kNoticeMillis);
  EXPECT_EQ(noticeWaitMillis(n, 2500), kNoticeMillis - 1500);
  EXPECT_EQ(noticeWaitMillis(n, 1000 + kNoticeMillis + 7), 0);  // overdue: at once
  EXPECT_EQ(noticeWaitMillis(n, 400), kNoticeMillis);  // a clock that stepped back: the whole time
  ageNotice(n, 1000 + kNoticeMillis);
  EXPECT_EQ(noticeWaitMillis(n, 1000 + kNoticeMillis), -1);  // expired
}

}  // namespace
