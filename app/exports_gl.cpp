// The e and E keys and the slide sweep rendered into a GIF.
#include "app/exports.h"

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/animation.h"
#include "app/numbered_file.h"
#include "app/snapshot.h"
#include "input/keyboard.h"
#include "model/lecture.h"
#include "overlay/messages.h"

namespace {

void removeRegular(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// Composes a frame as figures show it: no notice, no help screen.
void composeFigureFrame(AppState& s, FrameResources& r) {
  const Notice notice = std::exchange(s.lecture.notice, Notice{});
  const bool help = std::exchange(s.lecture.help, false);
  composeFrame(s, r);
  s.lecture.notice = notice;
  s.lecture.help = help;
}

// e: the window's frame into the back buffer, then into a PNG.
std::string writeFigure(AppState& s, FrameResources& r) {
  NumberedFile f;
  std::string error;
  if (!createNumberedFile(".", "vexoskel-", ".png", f, error)) return "cannot write a figure: " + error;
  ::close(f.fd);  // writePng opens it again by name; the name is ours now
  composeFigureFrame(s, r);
  if (!writeSnapshot(f.path, s.input.xwide, s.input.yhigh, &error)) {
    removeRegular(f.path);
    return error;
  }
  return "wrote " + f.path;
}

// E: the slide sweep at the window's size, offscreen.
std::string writeAnimation(AppState& s, FrameResources& r, const SweepSettings& sweep) {
  std::string error;
  OffscreenTarget target;
  if (!target.create(s.input.xwide, s.input.yhigh, &error)) return "cannot write an animation: " + error;
  NumberedFile f;
  if (!createNumberedFile(".", "vexoskel-", ".gif", f, error)) return "cannot write an animation: " + error;
  GifWriter gif;
  if (!gif.open(f.fd, f.path, s.input.xwide, s.input.yhigh, &error)) {
    removeRegular(f.path);
    return error;
  }
  if (!writeSweep(s, r, target, gif, sweep, &error)) return error;
  return "wrote " + f.path + " (" + std::to_string(sweep.frames) + " frames)";
}

OffscreenTarget runTarget;  // --size or --animate: where the run's frames are drawn

bool prepareRunTarget(const PixelSize& size, std::string& error) {
  if (runTarget.ready()) return true;
  if (runTarget.create(size.w, size.h, &error)) return true;
  error = "cannot render offscreen: " + error;
  return false;
}

}  // namespace

bool writeSweep(AppState& s, FrameResources& r, const OffscreenTarget& target, GifWriter& gif,
                const SweepSettings& sweep, std::string* error) {
  const double creep = s.view.creep;
  const bool leaveOutStars = r.leaveOutStars;
  r.leaveOutStars = !sweep.stars;
  const std::vector<Rgb8> exact = exactColours(paletteMode(s.flags));
  std::vector<unsigned char> px;
  bool ok = true;
  for (int i = 0; ok && i < sweep.frames; ++i) {
    s.view.creep = sweepCreep(i, sweep.frames);
    {
      OffscreenFrame frame(s, target);
      composeFigureFrame(s, r);
      target.read(px);
    }
    ok = gif.addFrame(px.data(), sweepDelay(i, sweep.frames), exact, error);
  }
  s.view.creep = creep;
  r.leaveOutStars = leaveOutStars;
  return ok && gif.finish(error);
}

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep) {
  std::string said;
  if (takeLatch(s, KeyCommand::SaveFrame)) said = writeFigure(s, r);  // before E, which draws frames of its own
  if (takeLatch(s, KeyCommand::SaveSweep)) said += (said.empty() ? "" : "; ") + writeAnimation(s, r, sweep);
  if (said.empty()) return;
  std::printf("vexoskel: %s\n", said.c_str());
  std::fflush(stdout);
  postNotice(s.lecture.notice, said);
}

PictureStep pictureRunStep(AppState& s, FrameResources& r, const RunOptions& o, int& framesDrawn, std::string& error) {
  if (o.animate) {
    const PixelSize size = o.size.value_or(PixelSize{s.input.xwide, s.input.yhigh});
    GifWriter gif;
    if (!prepareRunTarget(size, error) || !gif.open(*o.animate, size.w, size.h, &error) ||
        !writeSweep(s, r, runTarget, gif, sweepSettings(o), &error))
      return PictureStep::Failed;
    return PictureStep::Done;
  }
  if (!o.snapshot || !o.size) {
    error = "no offscreen picture was asked for";
    return PictureStep::Failed;
  }
  if (!prepareRunTarget(*o.size, error)) return PictureStep::Failed;
  std::vector<unsigned char> px;
  {
    OffscreenFrame frame(s, runTarget);
    composeFrame(s, r);
    if (framesDrawn + 1 >= o.frames) runTarget.read(px);
  }
  if (++framesDrawn < o.frames) return PictureStep::More;
  return writePng(*o.snapshot, o.size->w, o.size->h, px, &error) ? PictureStep::Done : PictureStep::Failed;
}
