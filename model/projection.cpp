// Matrices of the fixed-function pipeline and the projection to the window.
#include "model/projection.h"

#include <cmath>

Matrix4d identityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix4d multiply(const Matrix4d& a, const Matrix4d& b) {
  Matrix4d r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += a[4 * k + row] * b[4 * c + k];
      r[4 * c + row] = v;
    }
  return r;
}

Matrix4d orthoMatrix(double l, double r, double b, double t, double n, double f) {
  Matrix4d m = identityMatrix();
  m[0] = 2 / (r - l);
  m[5] = 2 / (t - b);
  m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

Matrix4d frustumMatrix(double l, double r, double b, double t, double n, double f) {
  Matrix4d m{};
  m[0] = 2 * n / (r - l);
  m[5] = 2 * n / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -2 * f * n / (f - n);
  return m;
}

Matrix4d translationMatrix(double x, double y, double z) {
  Matrix4d m = identityMatrix();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Matrix4d scaleMatrix(double x, double y, double z) {
  Matrix4d m = identityMatrix();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

Matrix4d fromFloats(const float m[16]) {
  Matrix4d r{};
  for (int i = 0; i < 16; ++i) r[i] = m[i];
  return r;
}

WindowPoint projectToWindow(const Matrix4d& projection, const Matrix4d& modelview, const Viewport& vp,
                            double x, double y, double z) {
  const Matrix4d m = multiply(projection, modelview);
  double clip[4];
  for (int row = 0; row < 4; ++row) clip[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  WindowPoint w;
  const double cw = clip[3];
  if (!(cw > 0) || !std::isfinite(cw)) return w;
  const double nx = clip[0] / cw, ny = clip[1] / cw, nz = clip[2] / cw;
  if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz)) return w;
  w.x = vp.x + (nx + 1) * 0.5 * vp.w;
  w.y = vp.y + (ny + 1) * 0.5 * vp.h;
  w.depth = (nz + 1) * 0.5;
  w.inside = nx >= -1 && nx <= 1 && ny >= -1 && ny <= 1 && nz >= -1 && nz <= 1;
  return w;
}
