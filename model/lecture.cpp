// The notice line's lifetime.
#include "model/lecture.h"

#include <utility>

void postNotice(Notice& n, std::string text) {
  n.text = std::move(text);
  n.shownAt = -1;
}

void ageNotice(Notice& n, long long nowMillis) {
  if (n.text.empty()) return;
  if (n.shownAt < 0 || nowMillis < n.shownAt) {
    n.shownAt = nowMillis;
    return;
  }
  if (nowMillis - n.shownAt >= kNoticeMillis) {
    n.text.clear();
    n.shownAt = -1;
  }
}
