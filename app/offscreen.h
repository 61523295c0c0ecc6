// Offscreen rendering: a framebuffer object of any size up to the
// renderer's limits, so a frame can be composed at, say, 1920 x 1080 while
// the window on screen stays small.
//
// Usage:
//   OffscreenTarget t;
//   if (!t.create(1920, 1080, &error)) ...   // needs a current GL context
//   { OffscreenFrame f(s, t); composeFrame(s, r); t.read(pixels); }
// OffscreenFrame binds the target and lends its size to the state's window
// size for as long as it lives; prepare the overlay's glyph texture on the
// window (prepareOverlayFont) before the first offscreen frame, since the
// capture reads the window's back buffer.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/offscreen_size.h"

struct AppState;

// The limits of the current context.
RendererLimits rendererLimits();

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // Makes a w x h colour and depth target; false with a message when the
  // size is beyond the renderer or the framebuffer cannot be completed.
  bool create(int w, int h, std::string* error);
  bool ready() const { return fbo_ != 0; }
  int width() const { return w_; }
  int height() const { return h_; }
  void bind() const;
  static void unbind();
  // RGB bytes of the target, rows bottom to top (pack alignment 1).
  void read(std::vector<unsigned char>& rgb) const;

 private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int w_ = 0, h_ = 0;
};

// Binds a target and gives the state its size; undoes both when it ends.
class OffscreenFrame {
 public:
  OffscreenFrame(AppState& s, const OffscreenTarget& t);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

 private:
  AppState& s_;
  int xwide_, yhigh_;
};
