// Figures and animations: the e and E keys of a running window, and the
// picture runs of the command line (--snapshot --size, --animate), which
// draw offscreen.
//
// Usage: in the display handler, before composing the frame,
// runKeyExports(s, r, sweep) acts on the e and E latches: e writes the next
// free vexoskel-NNN.png in the working directory, E starts the next
// vexoskel-NNN.gif; it says so on standard output (failures on standard
// error) and in a notice (model/lecture.h). The animation's frames are drawn
// one per idle pass by keyAnimationStep, which keeps a notice of its
// progress, so the window keeps answering meanwhile. Figures and animations
// leave out the notice and the help screen; a lesson's caption bar stays.
// A picture run calls pictureRunStep once per idle pass until it is Done or
// Failed; --animate draws one frame per call and reports its progress on
// standard error (formats/progress.h). stopPictureWork gives up an animation
// being written, E's or --animate's: its temporary file is removed and the
// old file under its name kept; it returns a message saying so ("x.gif was
// not written (3 of 100 frames done)"), or nothing when no animation was
// being written. Animations are written through
// GifWriter and SafeWrite (formats/safe_write.h), so a partial file never sits
// under the target's name. All need a current GL context; animations and
// sized pictures need framebuffer objects.
#pragma once

#include <string>

#include "app/frame.h"
#include "app/offscreen.h"
#include "app/options.h"
#include "formats/gif_file.h"

struct SweepSettings {
  int frames = kAnimationFrames;  // frames from creep 0 to the full fill
  bool stars = false;             // draw the star field as the flags say; else none
};

// The sweep the options ask for (--frames, --animate-stars).
inline SweepSettings sweepSettings(const RunOptions& o) { return {o.framesSet ? o.frames : kAnimationFrames, o.animateStars}; }

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep);

// Draws the next frame of E's animation; false when none is being written.
bool keyAnimationStep(AppState& s, FrameResources& r);

std::string stopPictureWork();
bool pictureWorkRunning();  // an animation is being written

// One step of a --snapshot --size or --animate run. framesDrawn counts the
// snapshot's frames. On Failed, error says why (and the animation's file is
// left as it was).
enum class PictureStep { More, Done, Failed };
PictureStep pictureRunStep(AppState& s, FrameResources& r, const RunOptions& o, int& framesDrawn, std::string& error);
