// Figures and animations: the e and E keys of a running window, and the
// picture runs of the command line (--snapshot --size, --animate), which
// draw offscreen.
//
// Usage: in the display handler, before composing the frame,
// runKeyExports(s, r, sweep) writes what the e and E latches ask for (the
// next free vexoskel-NNN.png or vexoskel-NNN.gif in the working directory)
// and posts a notice saying so (model/lecture.h). Figures and animations
// leave out the notice and the help screen; a lesson's caption bar stays.
// A picture run calls pictureRunStep once per idle pass until it is Done or
// Failed. All need a current GL context; animations and sized pictures need
// framebuffer objects.
#pragma once

#include <string>

#include "app/frame.h"
#include "app/gif_file.h"
#include "app/offscreen.h"
#include "app/options.h"

struct SweepSettings {
  int frames = kAnimationFrames;  // frames from creep 0 to the full fill
  bool stars = false;             // draw the star field as the flags say; else none
};

// The sweep the options ask for (--frames, --animate-stars).
inline SweepSettings sweepSettings(const RunOptions& o) { return {o.framesSet ? o.frames : kAnimationFrames, o.animateStars}; }

// Renders the sweep into target, one GIF frame each, and finishes the file.
// The slide and the star setting are restored afterwards.
bool writeSweep(AppState& s, FrameResources& r, const OffscreenTarget& target, GifWriter& gif,
                const SweepSettings& sweep, std::string* error);

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep);

// One step of a --snapshot --size or --animate run. framesDrawn counts the
// snapshot's frames. On Failed, error says why.
enum class PictureStep { More, Done, Failed };
PictureStep pictureRunStep(AppState& s, FrameResources& r, const RunOptions& o, int& framesDrawn, std::string& error);
