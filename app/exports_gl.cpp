// The e and E keys and the slide sweep rendered into a GIF.
#include "app/exports.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/animation.h"
#include "app/snapshot.h"
#include "formats/numbered_file.h"
#include "formats/progress.h"
#include "input/keyboard.h"
#include "model/lecture.h"
#include "overlay/messages.h"

namespace {

void removeRegular(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// Composes a frame as figures show it: no notice, no help screen, no
// frame-rate counter.
void composeFigureFrame(AppState& s, FrameResources& r) {
  const Notice notice = std::exchange(s.lecture.notice, Notice{});
  const bool help = std::exchange(s.lecture.help, false);
  const bool figure = std::exchange(r.figure, true);
  composeFrame(s, r);
  s.lecture.notice = notice;
  s.lecture.help = help;
  r.figure = figure;
}

// e: the window's frame into the back buffer, then into a PNG named by path.
std::string writeFigure(AppState& s, FrameResources& r, bool& ok, std::string& path) {
  NumberedFile f;
  std::string error;
  ok = false;
  if (!createNumberedFile(".", "vexoskel-", ".png", f, error)) return "cannot write a figure: " + error;
  ::close(f.fd);  // writePng opens it again by name; the name is ours now
  composeFigureFrame(s, r);
  if (!writeSnapshot(f.path, s.input.xwide, s.input.yhigh, &error)) {
    removeRegular(f.path);
    return error;
  }
  ok = true;
  path = f.path;
  return "wrote " + f.path;
}

OffscreenTarget runTarget;  // --snapshot --size: where the run's frames are drawn

bool prepareRunTarget(const PixelSize& size, std::string& error) {
  if (runTarget.ready()) return true;
  if (runTarget.create(size.w, size.h, &error)) return true;
  error = "cannot render offscreen: " + error;
  return false;
}

long long nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The animation being written a frame per idle pass: E's (at the window's
// size, into the next numbered file) or --animate's.
struct SweepRun {
  OffscreenTarget target;
  GifWriter gif;
  SweepSettings sweep;
  std::string path;
  std::string reserved;  // E's numbered name, held empty until the file is renamed over it
  std::optional<ProgressReport> progress;  // --animate's report on standard error
  int next = 0;
};
std::optional<SweepRun> sweepRun;

// Gives the sweep up: the file it was writing and a reserved name go.
void dropSweep() {
  if (!sweepRun) return;
  sweepRun->gif.abandon();
  if (!sweepRun->reserved.empty()) removeRegular(sweepRun->reserved);
  if (sweepRun->progress) std::fputs(sweepRun->progress->end().c_str(), stderr);
  sweepRun.reset();
}

bool startSweep(int w, int h, const std::string& path, const SweepSettings& sweep, std::string& error) {
  dropSweep();
  sweepRun.emplace();
  sweepRun->sweep = sweep;
  sweepRun->path = path;
  if (!sweepRun->target.create(w, h, &error)) {
    error = "cannot render offscreen: " + error;
    sweepRun.reset();
    return false;
  }
  if (!sweepRun->gif.open(path, w, h, &error)) {
    sweepRun.reset();
    return false;
  }
  return true;
}

// E: opens the next numbered GIF; its frames follow in sweepStep.
std::string startKeyAnimation(AppState& s, const SweepSettings& sweep, bool& ok) {
  ok = false;
  if (sweepRun) return "an animation is being written already";
  std::string error;
  NumberedFile f;
  if (!createNumberedFile(".", "vexoskel-", ".gif", f, error)) return "cannot write an animation: " + error;
  ::close(f.fd);  // the file is written beside it and renamed over it; the name is ours now
  if (!startSweep(s.input.xwide, s.input.yhigh, f.path, sweep, error)) {
    removeRegular(f.path);
    return error;
  }
  sweepRun->reserved = f.path;
  ok = true;
  return "writing " + absolutePath(f.path) + ": frame 0 of " + std::to_string(sweep.frames);
}

// Draws and writes the sweep's next frame, with the slide and the star
// setting as they were once it is drawn.
PictureStep sweepStep(AppState& s, FrameResources& r, std::string& error) {
  SweepRun& run = *sweepRun;
  const double creep = s.view.creep;
  const bool leaveOutStars = std::exchange(r.leaveOutStars, !run.sweep.stars);
  std::vector<unsigned char> px;
  s.view.creep = sweepCreep(run.next, run.sweep.frames);
  {
    OffscreenFrame frame(s, run.target);
    composeFigureFrame(s, r);
    run.target.read(px);
  }
  s.view.creep = creep;
  r.leaveOutStars = leaveOutStars;
  const bool ok = run.gif.addFrame(px.data(), sweepDelay(run.next, run.sweep.frames),
                                   exactColours(paletteMode(s.flags)), &error);
  ++run.next;
  if (run.progress)
    std::fputs(run.progress->update(run.next, run.sweep.frames, run.gif.bytes(), nowMillis()).c_str(), stderr);
  if (ok && run.next < run.sweep.frames) return PictureStep::More;
  if (ok && run.gif.finish(&error)) {
    run.reserved.clear();  // the animation now sits under that name
    dropSweep();
    return PictureStep::Done;
  }
  dropSweep();
  return PictureStep::Failed;
}

}  // namespace

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep) {
  std::string said, failed, shown;  // standard output's words, standard error's, the notice's
  const auto tell = [](std::string& to, const std::string& what) { to += (to.empty() ? "" : "; ") + what; };
  if (takeLatch(s, KeyCommand::SaveFrame)) {  // before E, which draws frames of its own
    bool ok = false;
    std::string path;
    const std::string what = writeFigure(s, r, ok, path);
    tell(ok ? said : failed, what);
    tell(shown, ok ? "figure saved to " + absolutePath(path) : what);
  }
  if (takeLatch(s, KeyCommand::SaveSweep)) {
    bool ok = false;
    const std::string what = startKeyAnimation(s, sweep, ok);
    tell(ok ? said : failed, what);
    tell(shown, what);
  }
  if (!said.empty()) {
    std::printf("vexoskel: %s\n", said.c_str());
    std::fflush(stdout);
  }
  if (!failed.empty()) std::fprintf(stderr, "vexoskel: %s\n", failed.c_str());
  if (!shown.empty()) postNotice(s.lecture.notice, shown);
}

bool keyAnimationStep(AppState& s, FrameResources& r) {
  if (!sweepRun || sweepRun->progress) return false;  // none, or --animate's
  const std::string path = sweepRun->path;
  const int frames = sweepRun->sweep.frames;
  std::string error;
  switch (sweepStep(s, r, error)) {
    case PictureStep::More:
      postNotice(s.lecture.notice, "writing " + absolutePath(path) + ": frame " + std::to_string(sweepRun->next) + " of " +
                                       std::to_string(frames) + " (ESC stops it)");
      break;
    case PictureStep::Done: {
      const std::string said = "wrote " + path + " (" + std::to_string(frames) + " frames)";
      std::printf("vexoskel: %s\n", said.c_str());
      std::fflush(stdout);
      postNotice(s.lecture.notice, "GIF saved to " + absolutePath(path) + " (" + std::to_string(frames) + " frames)");
      break;
    }
    case PictureStep::Failed:
      std::fprintf(stderr, "vexoskel: %s\n", error.c_str());
      postNotice(s.lecture.notice, error);
      break;
  }
  return true;
}

std::string stopPictureWork() {
  if (!sweepRun) return {};
  const std::string said = sweepRun->path + " was not written (" + std::to_string(sweepRun->next) + " of " +
                           std::to_string(sweepRun->sweep.frames) + " frames done)";
  dropSweep();
  return said;
}

bool pictureWorkRunning() { return sweepRun.has_value(); }

PictureStep pictureRunStep(AppState& s, FrameResources& r, const RunOptions& o, int& framesDrawn, std::string& error) {
  if (o.animate) {
    if (!sweepRun) {
      const PixelSize size = o.size.value_or(PixelSize{s.input.xwide, s.input.yhigh});
      if (!startSweep(size.w, size.h, *o.animate, sweepSettings(o), error)) return PictureStep::Failed;
      sweepRun->progress.emplace(*o.animate, ::isatty(STDERR_FILENO) == 1, nowMillis());
    }
    return sweepStep(s, r, error);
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
