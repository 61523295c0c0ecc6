// The projection of a point to the window.
#include "model/projection.h"

#include <cmath>

// Multiplies the two matrices first, then carries the point to clip space, divides by w and maps
// -1 .. 1 onto the viewport. Each early return gives the default WindowPoint, whose inside is
// false.
WindowPoint projectToWindow(const Mat4& projection, const Mat4& modelview, const Viewport& vp, double x, double y,
                            double z) {
  double m[16];  // projection * modelview, in double: a label's place needs no GL rounding
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += double(projection[4 * k + row]) * modelview[4 * c + k];
      m[4 * c + row] = v;
    }
  double clip[4];
  for (int row = 0; row < 4; ++row) clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  WindowPoint w;
  const double cw = clip[3];
  // The negated test also stops a NaN w before the division.
  if (!(cw > 0) || !std::isfinite(cw)) return w;
  const double nx = clip[0] / cw, ny = clip[1] / cw, nz = clip[2] / cw;
  if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz)) return w;
  // With vp.x 100 and vp.w 400, nx 0.5 gives 400.
  w.x = vp.x + (nx + 1) * 0.5 * vp.w;
  w.y = vp.y + (ny + 1) * 0.5 * vp.h;
  w.depth = (nz + 1) * 0.5;
  w.inside = nx >= -1 && nx <= 1 && ny >= -1 && ny <= 1 && nz >= -1 && nz <= 1;
  return w;
}
