// Line segments as quads in clip space: see web/wide_lines.h.
#include "web/wide_lines.h"

#include <cmath>

namespace {

struct Segment {
  int a, b;  // vertex indices
};

void addQuad(const float* clip, const Segment& s, double vpW, double vpH, double half, std::vector<float>& out,
             const float* rgba, std::vector<float>* outRgba) {
  const float* a = clip + 4 * s.a;
  const float* b = clip + 4 * s.b;
  if (!(a[3] > 0) || !(b[3] > 0)) return;  // at or behind the eye
  // The ends in pixels from the viewport's centre.
  const double ax = a[0] / a[3] * vpW / 2, ay = a[1] / a[3] * vpH / 2;
  const double bx = b[0] / b[3] * vpW / 2, by = b[1] / b[3] * vpH / 2;
  double dx = bx - ax, dy = by - ay;
  const double len = std::hypot(dx, dy);
  if (!std::isfinite(len)) return;
  if (len < 1e-9) {
    dx = 1;  // a segment of no length: a square dot
    dy = 0;
  } else {
    dx /= len;
    dy /= len;
  }
  const double nx = -dy * half, ny = dx * half;  // across the segment
  const double ex = dx * half, ey = dy * half;   // along it, past each end
  // Corner k: end (0 a, 1 b), side (+1, -1).
  auto corner = [&](const float* p, int vertex, double along, double side) {
    const double px = along * ex + side * nx, py = along * ey + side * ny;
    out.push_back(static_cast<float>(p[0] + px * 2 / vpW * p[3]));
    out.push_back(static_cast<float>(p[1] + py * 2 / vpH * p[3]));
    out.push_back(p[2]);
    out.push_back(p[3]);
    if (rgba && outRgba) outRgba->insert(outRgba->end(), rgba + 4 * vertex, rgba + 4 * vertex + 4);
  };
  corner(a, s.a, -1, +1);
  corner(a, s.a, -1, -1);
  corner(b, s.b, +1, +1);
  corner(b, s.b, +1, +1);
  corner(a, s.a, -1, -1);
  corner(b, s.b, +1, -1);
}

}  // namespace

void widenLines(int mode, const float* clip, int count, double vpW, double vpH, double width,
                std::vector<float>& out, const float* rgba, std::vector<float>* outRgba) {
  out.clear();
  if (outRgba) outRgba->clear();
  if (!clip || count < 2 || !(vpW > 0) || !(vpH > 0) || !(width > 0)) return;
  const double half = width / 2;
  if (mode == kWideLines) {
    for (int i = 0; i + 1 < count; i += 2) addQuad(clip, {i, i + 1}, vpW, vpH, half, out, rgba, outRgba);
  } else if (mode == kWideLineStrip || mode == kWideLineLoop) {
    for (int i = 0; i + 1 < count; ++i) addQuad(clip, {i, i + 1}, vpW, vpH, half, out, rgba, outRgba);
    if (mode == kWideLineLoop) addQuad(clip, {count - 1, 0}, vpW, vpH, half, out, rgba, outRgba);
  }
}
