// The idle pass and the decision whether frames keep coming.
#include "app/idle_pass.h"

#include <algorithm>
#include <cstring>

#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"

IdlePass idlePass(AppState& s, ClockFn clock) {
  IdlePass pass;
  if (s.play.playing) advancePlayback(s, clock());  // by the clock, so a sweep takes the same time at any frame rate
  if (s.flags.morph != 0) s.torus.advance();
  if (takeLatch(s, KeyCommand::Navigation)) s.ff = 1 - s.ff;
  if (s.ff != 0) {
    const Matrices before = s.mats;
    chaptrack(s, s.input.PAW, s.input.XX, s.input.YY, s.input.SHIF, clock);
    pass.viewMoved = std::memcmp(before.aff, s.mats.aff, sizeof before.aff) != 0 ||
                     std::memcmp(before.starmat, s.mats.starmat, sizeof before.starmat) != 0;
    pass.stepUntimed = s.timing.lastdeltat == 0;
  }
  if (s.input.held.key != 0) {  // the clock is read only while a control is held
    const ClockReading now = clock();
    pass.repeats = repeatsDue(s.input.held, now.seconds * 1000 + now.millis);
  }
  return pass;
}

bool needsFrame(const AppState& s, const IdlePass& pass, bool pictureWork) {
  const bool dragging = s.flags.dragmode == 1 && s.input.PAW != 0;
  const bool noticeUnshown = !s.lecture.notice.text.empty() && s.lecture.notice.shownAt < 0;
  return pictureWork || s.play.playing || s.flags.morph != 0 || pass.viewMoved || dragging || noticeUnshown ||
         pass.repeats > 0;
}

bool wantsFrames(const AppState& s, const IdlePass& pass, bool pictureWork) {
  return pass.stepUntimed || s.input.held.key != 0 || needsFrame(s, pass, pictureWork);
}

IdleStep idleStep(AppState& s, bool pictureWork, ClockFn clock) {
  IdleStep step;
  step.pass = idlePass(s, clock);
  step.redisplay = needsFrame(s, step.pass, pictureWork);
  step.keepIdling = wantsFrames(s, step.pass, pictureWork);
  return step;
}

long long noticeWaitMillis(const Notice& n, long long nowMillis) {
  if (n.text.empty() || n.shownAt < 0) return -1;
  return std::max(0LL, n.shownAt + kNoticeMillis - std::max(nowMillis, n.shownAt));  // a clock that stepped back waits the whole time
}
