// Offscreen picture sizes against the renderer's limits. GL-free.
//
// Usage: sizeProblem(1920, 1080, rendererLimits()) is "" when the renderer
// can draw that size, else a message naming the size and the largest one.
#pragma once

#include <string>

// Largest sizes a renderer accepts (GL_MAX_RENDERBUFFER_SIZE, GL_MAX_VIEWPORT_DIMS).
struct RendererLimits {
  int renderbuffer = 0;
  int viewportW = 0, viewportH = 0;
};

// Why w x h cannot be rendered within the limits, or "" when it can.
std::string sizeProblem(int w, int h, const RendererLimits& limits);
