// The slide sweep as an animation: its frames, their timing and the colours
// that must come out exact. GL-free.
//
// Usage: frame i of n shows the slide at sweepCreep(i, n) and lasts
// sweepDelay(i, n) hundredths of a second; exactColours(mode) lists the
// palette's inks and background for the GIF writer.
#pragma once

#include <vector>

#include "formats/gif_file.h"
#include "model/palette.h"

// Hundredths of a second each frame shows; the last one stays longer, so
// the full fill can be seen before the loop starts again.
inline constexpr int kSweepFrameDelay = 5;
inline constexpr int kSweepLastDelay = 200;

// Slide offset of frame i of n: t = 8 i / (n - 1) along the convolution's
// abscissa, from creep 0 (no line) to kCreepFull (every line). A single
// frame shows the full fill.
double sweepCreep(int i, int n);
int sweepDelay(int i, int n);

// The inks of a palette mode and its background, as bytes, without repeats.
std::vector<Rgb8> exactColours(PaletteMode mode);
