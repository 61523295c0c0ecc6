// The idle pass's decision whether frames keep coming, the notice's timer,
// and the navigation step's first interval after the program waited.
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

TEST(WantsFrames, OnlyWhileSomethingMovesWithoutInput) {
  struct Case {
    const char* what;
    void (*set)(AppState&, IdlePass&, bool&);
    bool wants;
  };
  const Case cases[] = {
      {"an untouched window", [](AppState&, IdlePass&, bool&) {}, false},
      {"a playing slide", [](AppState& s, IdlePass&, bool&) { keyboard(s, 'p'); }, true},
      {"a paused slide", [](AppState& s, IdlePass&, bool&) { keyboard(s, 'p'); keyboard(s, 'p'); }, false},
      {"the torus sequencer", [](AppState& s, IdlePass&, bool&) { s.flags.morph = 1; }, true},
      {"a navigation step that moved", [](AppState&, IdlePass& p, bool&) { p.viewMoved = true; }, true},
      {"a step that measured no time", [](AppState&, IdlePass& p, bool&) { p.stepUntimed = true; }, true},
      {"a drag with a button held", [](AppState& s, IdlePass&, bool&) { s.flags.dragmode = 1; s.input.PAW = 1; }, true},
      {"drag mode, no button", [](AppState& s, IdlePass&, bool&) { s.flags.dragmode = 1; }, false},
      {"a button, no drag mode", [](AppState& s, IdlePass&, bool&) { s.input.PAW = 1; }, false},
      {"picture work", [](AppState&, IdlePass&, bool& work) { work = true; }, true},
      {"a notice not yet shown", [](AppState& s, IdlePass&, bool&) { postNotice(s.lecture.notice, "saved"); }, true},
      {"a notice being shown (its timer wakes)",
       [](AppState& s, IdlePass&, bool&) {
         postNotice(s.lecture.notice, "saved");
         ageNotice(s.lecture.notice, 5000);
       },
       false},
  };
  for (const Case& c : cases) {
    AppState s = still();
    IdlePass pass;
    bool work = false;
    c.set(s, pass, work);
    EXPECT_EQ(wantsFrames(s, pass, work), c.wants) << c.what;
  }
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
