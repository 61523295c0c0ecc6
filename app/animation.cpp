// The slide sweep's frames and colours.
#include "app/animation.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"

// Spaces n frames evenly from 0 to kCreepFull, holds the last one longer, and lists a palette's
// distinct byte colours.
double sweepCreep(int i, int n) {
  if (n <= 1) return kCreepFull;
  if (i >= n - 1) return kCreepFull;  // exactly the end, whatever the rounding
  // The first return leaves n at least 2, so the divisor is nonzero.
  return kCreepFull * i / (n - 1);
}

int sweepDelay(int i, int n) { return i >= n - 1 ? kSweepLastDelay : kSweepFrameDelay; }

std::vector<Rgb8> exactColours(PaletteMode mode) {
  const auto bytes = [](Rgb c) {
    const Rgb q = quantised(c);
    const auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return Rgb8{b(q.r), b(q.g), b(q.b)};
  };
  std::vector<Rgb8> out{bytes(backgroundColour(mode))};
  for (const InkRow& r : kInkRows) {
    const Rgb8 c = bytes(inkColour(r.ink, mode));
    // Inks whose bytes equal the background's or an earlier ink's are dropped; the background
    // stays first.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}
