// Framebuffer objects for offscreen frames (GL 3.0 or ARB_framebuffer_object;
// the fixed-function pipeline draws into them as into a window).
#define GL_GLEXT_PROTOTYPES 1
#include "app/offscreen.h"
#include "model/state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace {

// Builds a framebuffer from colour and depth renderbuffers, lets a frame draw into it at its own
// size, and copies the pixels out. Creation first looks for support in the GL version or extension
// list, then checks the size against the context's limits before allocating. The binding is global
// GL state, so pixels must be read while the target is bound, which the frame guard ensures for
// its lifetime.
bool haveFramebufferObjects() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  if (version && std::sscanf(version, "%d", &major) == 1 && major >= 3) return true;
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return ext && std::strstr(ext, "GL_ARB_framebuffer_object") != nullptr;
}

}  // namespace

RendererLimits rendererLimits() {
  RendererLimits l;
  GLint dims[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  l.viewportW = dims[0];
  l.viewportH = dims[1];
  // Without framebuffer objects this limit stays 0, so sizeProblem refuses every size.
  if (haveFramebufferObjects()) glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &l.renderbuffer);
  return l;
}

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names let release run again harmlessly: create calls it first and on failure, the
  // destructor last.
  fbo_ = colour_ = depth_ = 0;
  w_ = h_ = 0;
}

bool OffscreenTarget::create(int w, int h, std::string* error) {
  release();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    release();
    return false;
  };
  if (!haveFramebufferObjects()) return fail("this renderer cannot draw offscreen (no framebuffer objects)");
  const std::string problem = sizeProblem(w, h, rendererLimits());
  if (!problem.empty()) return fail(problem);

  while (glGetError() != GL_NO_ERROR) {}  // errors from before are not ours
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  const GLenum err = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Tested before the status, since failed storage can also leave the framebuffer incomplete and
  // would get the vaguer message.
  if (err == GL_OUT_OF_MEMORY) return fail("not enough memory to render " + std::to_string(w) + "x" + std::to_string(h));
  if (status != GL_FRAMEBUFFER_COMPLETE || err != GL_NO_ERROR)
    return fail("the renderer cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer");
  // Set only on success, so a failed create leaves a 0 x 0 target.
  w_ = w;
  h_ = h;
  return true;
}

void OffscreenTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
}

void OffscreenTarget::unbind() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
}

void OffscreenTarget::read(std::vector<unsigned char>& rgb) const {
  rgb.resize(static_cast<size_t>(w_) * h_ * 3);
  // The default alignment of 4 would pad rows: a 3-pixel row is 9 bytes but would take 12,
  // overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

// The old window size is saved before it is overwritten; `s` must outlive the guard, which writes
// it back.
OffscreenFrame::OffscreenFrame(AppState& s, const OffscreenTarget& t)
    : s_(s), xwide_(s.input.xwide), yhigh_(s.input.yhigh) {
  t.bind();
  s.input.xwide = t.width();
  s.input.yhigh = t.height();
}

OffscreenFrame::~OffscreenFrame() {
  OffscreenTarget::unbind();
  s_.input.xwide = xwide_;
  s_.input.yhigh = yhigh_;
}
