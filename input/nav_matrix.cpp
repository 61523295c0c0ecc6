// 4x4 column-order float matrices for the navigation step.
#include "input/nav_matrix.h"

#include <cmath>
#include <numbers>

// Stores element (row, col) at col * 4 + row, the layout the other functions index by, so the
// diagonal falls at 0, 5, 10 and 15.
Mat4 identity4() {
  Mat4 m{};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return m;
}

Mat4 multiply(const Mat4& a, const Mat4& b) {
  // The product builds up in a separate matrix, so a caller may assign it back over an operand, as
  // rotate does.
  Mat4 r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      r[col * 4 + row] = sum;
    }
  return r;
}

void translate(Mat4& m, float x, float y, float z) {
  // Only the last column changes, and it is computed from the first three, so updating in place is
  // sound.
  for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void rotate(Mat4& m, float angle, float x, float y, float z) {
  const float len = std::sqrt(x * x + y * y + z * z);
  // Dividing by a zero length would fill m with NaN.
  if (len == 0.0f) return;
  x /= len;
  y /= len;
  z /= len;
  const double rad = angle * (std::numbers::pi / 180.0);
  const float s = static_cast<float>(std::sin(rad));
  const float c = static_cast<float>(std::cos(rad));
  const float one_c = 1.0f - c;
  // The last row and column stay those of the identity, so m's translation survives the product.
  Mat4 r = identity4();
  r[0] = x * x * one_c + c;
  // For 90 degrees about z, r[1] is 1 and r[4] is -1: x turns to y.
  r[1] = y * x * one_c + z * s;
  r[2] = x * z * one_c - y * s;
  r[4] = x * y * one_c - z * s;
  r[5] = y * y * one_c + c;
  r[6] = y * z * one_c + x * s;
  r[8] = x * z * one_c + y * s;
  r[9] = y * z * one_c - x * s;
  r[10] = z * z * one_c + c;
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
