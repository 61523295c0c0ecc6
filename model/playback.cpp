// Clock arithmetic of the slide's playback.
#include "model/playback.h"

double secondsBetween(const ClockReading& a, const ClockReading& b) {
  return static_cast<double>(b.seconds - a.seconds) + (b.millis - a.millis) * 0.001;
}
