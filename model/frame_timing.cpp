// Smoothed interval between navigation steps.
#include "model/frame_timing.h"

#include <chrono>

// Keeps an exponentially weighted mean of step intervals, where a measuring call stores the new
// reading as the base of the next interval.
ClockReading wallClock() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return {ms / 1000, static_cast<int>(ms % 1000)};
}

float deltat(FrameTiming& t, int measurenow, ClockFn clock) {
  if (measurenow == 0) return t.weight > 0 ? t.sum / t.weight : 0.0f;
  t.lnow = clock();
  double dt = 0;
  if (t.lthen.seconds != 0) {
    dt = static_cast<double>(t.lnow.seconds - t.lthen.seconds) + (t.lnow.millis - t.lthen.millis) * 0.001;
    if (dt < 0) dt = 0;  // a clock that stepped backward measures no time
  }
  t.lastdeltat = static_cast<float>(dt);
  t.lthen = t.lnow;
  // The newest interval weighs 1 and older ones decay: at rate 0.5, intervals 0 then 0.1 give 0.1
  // / 1.5, about 0.067.
  t.weight = t.weight * t.smoothrate + 1;
  t.sum = t.sum * t.smoothrate + t.lastdeltat;
  return t.sum / t.weight;
}

void restartTiming(FrameTiming& t) { t.lthen = {}; }
