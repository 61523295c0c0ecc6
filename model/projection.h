// Where a point of a view lands in the window, without a GL context: the
// view's matrices (model/matrix4.h, the ones the frame loads into GL) and
// OpenGL's viewport mapping, evaluated in double precision. Labels and
// markers use it to find where a point of a view lands on the screen.
//
// Usage:
//   WindowPoint w = projectToWindow(projection, modelview, viewport, x, y, z);
//   if (w.inside) ... w.x, w.y are pixels from the window's bottom left
#pragma once

#include "model/geometry.h"
#include "model/matrix4.h"

// Where a point lands: window pixels (x, y from the bottom left, the
// viewport mapping of OpenGL) and depth 0 .. 1. `inside` is false when the
// point is behind the eye (w <= 0), outside the clip volume, or not finite;
// x and y are then meaningless.
struct WindowPoint {
  bool inside = false;
  double x = 0, y = 0, depth = 0;
};
WindowPoint projectToWindow(const Mat4& projection, const Mat4& modelview, const Viewport& vp, double x, double y,
                            double z);
