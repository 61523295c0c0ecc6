// Figures and animations of a running window: the e and E keys, the
// --animate run, and the short notice that says what was written.
//
// Usage: after composeFrame and before the swap, runKeyExports(s, r, sweep,
// notice) writes what the e and E latches ask for (the next free
// vexoskel-NNN.png or vexoskel-NNN.gif in the working directory) and sets
// the notice; drawNotice(s, r, notice) then draws it over the frame while
// it lasts, so it never shows in a figure. writeSweep renders the slide
// sweep offscreen into a GIF (also used by --animate). All need a current
// GL context with framebuffer objects for animations.
#pragma once

#include <chrono>
#include <string>

#include "app/frame.h"
#include "app/gif_file.h"
#include "app/offscreen.h"

struct SweepSettings {
  int frames = 120;    // frames from creep 0 to the full fill
  bool stars = false;  // draw the star field as the flags say; else none
};

// What the last export wrote (or why it could not), shown for a while.
struct Notice {
  std::string text;
  std::chrono::steady_clock::time_point until{};
};
inline constexpr std::chrono::seconds kNoticeTime{4};

// Renders the sweep into target, one GIF frame each, and finishes the file.
// The slide and the star setting are restored afterwards.
bool writeSweep(AppState& s, FrameResources& r, const OffscreenTarget& target, GifWriter& gif,
                const SweepSettings& sweep, std::string* error);

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep, Notice& notice);
void drawNotice(const AppState& s, const FrameResources& r, const Notice& notice);
