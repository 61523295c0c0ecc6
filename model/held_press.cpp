// Repeats of a held strip control, counted from the press's time.
#include "model/held_press.h"

#include <algorithm>

void holdPress(HeldPress& h, unsigned char key, long long nowMillis) { h = {key, nowMillis, 0}; }

void releasePress(HeldPress& h) { h = HeldPress{}; }

int repeatsDue(HeldPress& h, long long nowMillis) {
  if (h.key == 0) return 0;
  const long long held = nowMillis - h.since;  // a clock that stepped back gives none
  if (held < kRepeatDelayMillis) return 0;
  const long long due = (held - kRepeatDelayMillis) / kRepeatEveryMillis + 1;
  const long long fresh = std::max(0LL, due - h.given);
  h.given += fresh;  // the ones beyond the most are dropped, not owed
  return static_cast<int>(std::min(fresh, kMostRepeatsAtOnce));
}
