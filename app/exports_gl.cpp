// The e and E keys and the slide sweep rendered into a GIF.
#include "app/exports.h"

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "app/animation.h"
#include "app/numbered_file.h"
#include "app/snapshot.h"
#include "input/keyboard.h"
#include "overlay/messages.h"

namespace {

void removeRegular(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// e: the frame just composed, from the back buffer.
std::string writeFigure(const AppState& s) {
  NumberedFile f;
  std::string error;
  if (!createNumberedFile(".", "vexoskel-", ".png", f, &error)) return "cannot write a figure: " + error;
  ::close(f.fd);  // writePng opens it again by name; the name is ours now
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
  if (!createNumberedFile(".", "vexoskel-", ".gif", f, &error)) return "cannot write an animation: " + error;
  GifWriter gif;
  if (!gif.open(f.fd, f.path, s.input.xwide, s.input.yhigh, &error)) {
    removeRegular(f.path);
    return error;
  }
  if (!writeSweep(s, r, target, gif, sweep, &error)) return error;
  return "wrote " + f.path + " (" + std::to_string(sweep.frames) + " frames)";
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
      composeFrame(s, r);
      target.read(px);
    }
    ok = gif.addFrame(px.data(), sweepDelay(i, sweep.frames), exact, error);
  }
  s.view.creep = creep;
  r.leaveOutStars = leaveOutStars;
  return ok && gif.finish(error);
}

void runKeyExports(AppState& s, FrameResources& r, const SweepSettings& sweep, Notice& notice) {
  std::string said;
  if (getbutton(s, 'e')) said = writeFigure(s);  // before E, which draws frames of its own
  if (getbutton(s, 'E')) said += (said.empty() ? "" : "; ") + writeAnimation(s, r, sweep);
  if (said.empty()) return;
  std::printf("vexoskel: %s\n", said.c_str());
  std::fflush(stdout);
  notice.text = said;
  notice.until = std::chrono::steady_clock::now() + kNoticeTime;
}

void drawNotice(const AppState& s, const FrameResources& r, const Notice& notice) {
  if (notice.text.empty() || std::chrono::steady_clock::now() >= notice.until) return;
  drawNotice(s, r.font, notice.text.c_str());
}
