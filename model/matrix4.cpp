// The 4x4 float matrix kit. Each product adds its terms left to right, as
// GL's matrix code does, so that the rounding is GL's.
#include "model/matrix4.h"

#include <cmath>
#include <numbers>

Mat4 identity4() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;  // from +0: an all-zero sum stays +0, as the saved matrices have always had it
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  return r;
}

Vec4 transform(const Mat4& m, const Vec4& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Mat4 orthoMatrix(float l, float r, float b, float t, float n, float f) {
  Mat4 m = identity4();
  // Each difference is a divisor here, so l and r, b and t, n and f must differ.
  m[0] = 2.0f / (r - l);
  m[5] = 2.0f / (t - b);
  // Depth runs from -1 to 1: with n = 1 and f = 3, m[10] is -1 and m[14] is -2, so z = -1 gives -1
  // and z = -3 gives 1.
  m[10] = -2.0f / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  return m;
}

Mat4 frustumMatrix(float l, float r, float b, float t, float n, float f) {
  Mat4 m{};
  m[0] = 2.0f * n / (r - l);
  m[5] = 2.0f * n / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  // With m[15] left at 0, transform yields w = -z, the divisor that makes distant things smaller.
  m[11] = -1;
  m[14] = -(2.0f * f * n) / (f - n);
  return m;
}

Mat4 translationMatrix(float x, float y, float z) {
  Mat4 m = identity4();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

Mat4 scaleMatrix(float x, float y, float z) {
  Mat4 m = identity4();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

void translate(Mat4& m, float x, float y, float z) {
  // Working in place is sound because only column 3 is written while columns 0 to 2 are read.
  for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void rotate(Mat4& m, float angle, float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  // Dividing by a zero length would spread NaN through m.
  if (len == 0.0f) return;
  x /= len;
  y /= len;
  z /= len;
  const double rad = angle * (std::numbers::pi / 180.0);
  const float s = static_cast<float>(std::sin(rad));
  const float c = static_cast<float>(std::cos(rad));
  const float one_c = 1.0f - c;
  Mat4 r = identity4();
  r[0] = x * x * one_c + c;
  // A turn of 90 degrees about y makes r[2] -1 and r[8] 1, taking +x to -z and +z to +x.
  r[1] = y * x * one_c + z * s;
  r[2] = x * z * one_c - y * s;
  r[4] = x * y * one_c - z * s;
  r[5] = y * y * one_c + c;
  r[6] = y * z * one_c + x * s;
  r[8] = x * z * one_c + y * s;
  r[9] = y * z * one_c - x * s;
  r[10] = z * z * one_c + c;
  // With r on the right, the turn acts before what m already holds, and m's translation column
  // stays as it was.
  m = multiply(m, r);
}

Mat4 fromArray(const float src[16]) {
  Mat4 m;
  for (int i = 0; i < 16; ++i) m[i] = src[i];
  return m;
}

void toArray(const Mat4& m, float dst[16]) {
  for (int i = 0; i < 16; ++i) dst[i] = m[i];
}
