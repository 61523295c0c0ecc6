// The one 4x4 matrix kit: single-precision matrices in OpenGL's column
// order, built and multiplied as the fixed-function pipeline builds them.
// The views' matrices are made here and handed to GL with glLoadMatrixf,
// labels project points with them (model/projection.h), the navigation
// step turns and moves the view with them, and the CPU picker
// (slate/cpu_picker.h) puts the slate's cubes through them.
//
// Float on purpose: GL keeps its matrices in floats, and the picker must
// reach the very depths the selection pass reaches. orthoMatrix,
// frustumMatrix, translationMatrix, scaleMatrix, multiply and transform
// round at the same steps, in the same order, as Mesa's glOrtho,
// glFrustum, glTranslatef, glScalef, glMultMatrixf and vertex transform;
// the double arguments are cut to float first, as GL's double entry points
// do.
//
// Usage:
//   Mat4 pr = orthoMatrix(l, r, b, t, n, f);
//   Mat4 mv = multiply(translationMatrix(x, 0, 0), fromArray(aff));  // glTranslatef; glMultMatrixf
//   glLoadMatrixf(mv.data());
//   Mat4 m = identity4(); translate(m, x, y, z); rotate(m, deg, 0, 1, 0);
//   (as glLoadIdentity, glTranslatef, glRotatef would leave the current
//   matrix). Elements 12, 13 and 14 are the translation.
#pragma once

#include <array>

using Mat4 = std::array<float, 16>;  // column order: element 4 * column + row

// A point in homogeneous coordinates.
struct Vec4 {
  float x, y, z, w;
};

Mat4 identity4();
// a * b: b acts first, as glMultMatrixf(b) on a.
Mat4 multiply(const Mat4& a, const Mat4& b);
// m * v, as the pipeline transforms a vertex.
Vec4 transform(const Mat4& m, const Vec4& v);

Mat4 orthoMatrix(float left, float right, float bottom, float top, float nearVal, float farVal);
Mat4 frustumMatrix(float left, float right, float bottom, float top, float nearVal, float farVal);
Mat4 translationMatrix(float x, float y, float z);
Mat4 scaleMatrix(float x, float y, float z);

// m = m * (translation by x, y, z).
void translate(Mat4& m, float x, float y, float z);
// m = m * (rotation by angle degrees about the axis x, y, z, normalised).
// A zero axis leaves m unchanged.
void rotate(Mat4& m, float angle, float x, float y, float z);

// Copies between a Mat4 and a plain 16-float array (the state's matrices).
Mat4 fromArray(const float src[16]);
void toArray(const Mat4& m, float dst[16]);
