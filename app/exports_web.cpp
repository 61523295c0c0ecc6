// Figures and animations in the browser build: a page writes no files (and
// has no giflib), so e and E say so in the notice and the picture runs of
// the command line are refused.
#include "app/exports.h"

#include "input/keyboard.h"
#include "model/lecture.h"
#include "model/state.h"

namespace {
const char* kDesktopOnly = "figures and animations are written by the desktop program";
}

void runKeyExports(AppState& s, FrameResources&, const SweepSettings&) {
  const bool figure = takeLatch(s, KeyCommand::SaveFrame), animation = takeLatch(s, KeyCommand::SaveSweep);  // both latches are taken
  if (figure || animation) postNotice(s.lecture.notice, kDesktopOnly);
}

bool keyAnimationStep(AppState&, FrameResources&) { return false; }

std::string stopPictureWork() { return {}; }
bool pictureWorkRunning() { return false; }

PictureStep pictureRunStep(AppState&, FrameResources&, const RunOptions&, int&, std::string& error) {
  error = kDesktopOnly;
  return PictureStep::Failed;
}
