// The fixed-function transform chain without a GL context: 4x4 matrices in
// OpenGL's column order (double precision) built the way glOrtho,
// glFrustum, glTranslate and glScale build them, and the projection of a
// point to window pixels that OpenGL would make with them. Labels and
// markers use it to find where a point of a view lands on the screen.
//
// Usage:
//   Matrix4d pr = orthoMatrix(l, r, b, t, n, f);
//   Matrix4d mv = multiply(translationMatrix(0, 0, -4), fromFloats(aff));
//   WindowPoint w = projectToWindow(pr, mv, viewport, x, y, z);
//   if (w.inside) ... w.x, w.y are pixels from the window's bottom left
#pragma once

#include <array>

#include "model/geometry.h"

using Matrix4d = std::array<double, 16>;  // column order: element 4 * column + row

Matrix4d identityMatrix();
// a * b: b acts first, as glMultMatrix(b) after a.
Matrix4d multiply(const Matrix4d& a, const Matrix4d& b);
Matrix4d orthoMatrix(double left, double right, double bottom, double top, double nearVal, double farVal);
Matrix4d frustumMatrix(double left, double right, double bottom, double top, double nearVal, double farVal);
Matrix4d translationMatrix(double x, double y, double z);
Matrix4d scaleMatrix(double x, double y, double z);
// A GL float matrix (16 floats, column order).
Matrix4d fromFloats(const float m[16]);

// Where a point lands: window pixels (x, y from the bottom left, the
// viewport mapping of OpenGL) and depth 0 .. 1. `inside` is false when the
// point is behind the eye (w <= 0), outside the clip volume, or not finite;
// x and y are then meaningless.
struct WindowPoint {
  bool inside = false;
  double x = 0, y = 0, depth = 0;
};
WindowPoint projectToWindow(const Matrix4d& projection, const Matrix4d& modelview, const Viewport& vp,
                            double x, double y, double z);
