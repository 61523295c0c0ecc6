// The notice line's lifetime; the start-here lessons by role.
#include "model/lecture.h"

#include <utility>

void postNotice(Notice& n, std::string text) {
  n.text = std::move(text);
  // Posting knows no clock, so -1 leaves the start to ageNotice; otherwise the new text would
  // inherit the old notice's elapsed time.
  n.shownAt = -1;
}

void ageNotice(Notice& n, long long nowMillis) {
  if (n.text.empty()) return;
  if (n.shownAt < 0 || nowMillis < n.shownAt) {
    n.shownAt = nowMillis;
    return;
  }
  // A notice first aged at 1000 is cleared by the first call at 5000 or later.
  if (nowMillis - n.shownAt >= kNoticeMillis) {
    n.text.clear();
    n.shownAt = -1;
  }
}

const char* startHereName(StartRole role) {
  for (const StartHereRow& r : kStartHere)
    if (r.role == role) return r.name;
  return "";
}

void showWelcome(LectureView& v) {
  v.welcome = true;
  v.help = false;
  v.picker = LessonPicker{};
}
