// Small 4x4 float matrices in OpenGL's column order, with the products the
// fixed-function pipeline forms: multiplying on the right by a translation,
// a rotation (degrees about an axis) or another matrix.
//
// Usage: Mat4 m = identity4(); translate(m, x, y, z); rotate(m, deg, 0, 1, 0);
// leaves m as glLoadIdentity, glTranslatef, glRotatef would leave the
// current matrix. Elements 12, 13 and 14 are the translation.
#pragma once

#include <array>

using Mat4 = std::array<float, 16>;

Mat4 identity4();
// a * b.
Mat4 multiply(const Mat4& a, const Mat4& b);
// m = m * (translation by x, y, z).
void translate(Mat4& m, float x, float y, float z);
// m = m * (rotation by angle degrees about the axis x, y, z, normalised).
// A zero axis leaves m unchanged.
void rotate(Mat4& m, float angle, float x, float y, float z);
// Copies between a Mat4 and a plain 16-float array.
Mat4 fromArray(const float src[16]);
void toArray(const Mat4& m, float dst[16]);
