// The renderer's size limits, checked without a display.
#include "app/offscreen_size.h"

#include <algorithm>

// Compares a requested size with the limits in plain integers and words the refusal; an empty
// string means it fits.
std::string sizeProblem(int w, int h, const RendererLimits& limits) {
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (w < 1 || h < 1) return "the size " + size + " has no pixels";
  // A renderbuffer limit of 4096 with an 8192x2048 viewport allows 4096x2048.
  const int maxW = std::min(limits.renderbuffer, limits.viewportW);
  const int maxH = std::min(limits.renderbuffer, limits.viewportH);
  if (w > maxW || h > maxH)
    return "the size " + size + " is beyond this renderer, which draws at most " + std::to_string(maxW) + "x" +
           std::to_string(maxH);
  return "";
}
