// The GL-free transform chain: the matrix kit's matrices, built as glOrtho,
// glFrustum, glTranslatef and glScalef build them (the display test
// MatrixKit holds them to GL's bit for bit), and points projected to window
// pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "model/matrix4.h"
#include "model/projection.h"
#include "model/state.h"
#include "plot/layout.h"
#include "plot/view3d.h"

namespace {

// A point through a matrix, as a column vector (x, y, z, 1).
std::array<double, 4> apply(const Mat4& m, double x, double y, double z) {
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row) r[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
  return r;
}

TEST(Projection, OrthoAndFrustumTakeTheirBoxesCornersToTheClipCube) {
  const Mat4 o = orthoMatrix(-3, 5, -1, 2, 0.5, 10);
  auto c = apply(o, -3, -1, -0.5);  // left, bottom, near (eye looks down -z)
  EXPECT_NEAR(c[0], -1, 1e-6);  // the matrix is in floats
  EXPECT_NEAR(c[1], -1, 1e-6);
  EXPECT_NEAR(c[2], -1, 1e-6);
  c = apply(o, 5, 2, -10);
  EXPECT_NEAR(c[0], 1, 1e-6);
  EXPECT_NEAR(c[1], 1, 1e-6);
  EXPECT_NEAR(c[2], 1, 1e-6);

  const Mat4 f = frustumMatrix(-0.02, 0.04, -0.01, 0.01, 0.02, 100);
  c = apply(f, 0.04, 0.01, -0.02);  // top right of the near window
  EXPECT_NEAR(c[0] / c[3], 1, 1e-6);
  EXPECT_NEAR(c[1] / c[3], 1, 1e-6);
  EXPECT_NEAR(c[2] / c[3], -1, 1e-6);
  c = apply(f, -100, -50, -100);  // bottom left of the far window (5000 times the near one)
  EXPECT_NEAR(c[0] / c[3], -1, 1e-6);
  EXPECT_NEAR(c[1] / c[3], -1, 1e-6);
  EXPECT_NEAR(c[2] / c[3], 1, 1e-6);
}

TEST(Projection, ProductAppliesTheRightFactorFirst) {
  // translate then scale (as glTranslate; glScale): the scale acts on the point first.
  const Mat4 m = multiply(translationMatrix(1, 2, 3), scaleMatrix(2, 3, 4));
  const auto c = apply(m, 1, 1, 1);
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c[1], 5);
  EXPECT_EQ(c[2], 7);
  EXPECT_EQ(multiply(identity4(), m), m);
  const float gl[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};  // column order
  const auto r = apply(fromArray(gl), 1, 0, 0);
  EXPECT_EQ(r[0], 5);
  EXPECT_EQ(r[1], 7);
}

TEST(Projection, WindowPixelsFollowTheViewportAndRejectPointsOutOfSight) {
  const Mat4 o = orthoMatrix(-1, 1, -1, 1, -1, 1);
  const Viewport vp{320, 0, 320, 240};
  WindowPoint w = projectToWindow(o, identity4(), vp, 0, 0, 0);
  EXPECT_TRUE(w.inside);
  EXPECT_DOUBLE_EQ(w.x, 480);
  EXPECT_DOUBLE_EQ(w.y, 120);
  EXPECT_DOUBLE_EQ(w.depth, 0.5);
  w = projectToWindow(o, identity4(), vp, -1, 1, 0);
  EXPECT_DOUBLE_EQ(w.x, 320);
  EXPECT_DOUBLE_EQ(w.y, 240);
  EXPECT_FALSE(projectToWindow(o, identity4(), vp, 1.5, 0, 0).inside);
  EXPECT_FALSE(projectToWindow(o, identity4(), vp, 0, 0, NAN).inside);
  const Mat4 f = frustumMatrix(-1, 1, -1, 1, 1, 10);
  EXPECT_TRUE(projectToWindow(f, identity4(), vp, 0, 0, -5).inside);
  EXPECT_FALSE(projectToWindow(f, identity4(), vp, 0, 0, 5).inside);  // behind the eye
}

TEST(View3D, MonoViewIsTheTransformBoxOverTheWholeWindow) {
  ViewParams v;
  const float aff[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4.2f, 1};
  const View3D mono = monoView(v, aff, 640, 480);
  EXPECT_EQ(mono.viewport, (Viewport{0, 0, 640, 480}));
  // The box is shifted 0.5 right, so the origin lands 0.5 units left of the
  // centre: 0.5 * 480 / (2 * 2.1) pixels.
  const WindowPoint o = projectToWindow(mono.projection, mono.modelview, mono.viewport, 0, 0, 0);
  EXPECT_NEAR(o.x, 320 - 0.5 * 480 / 4.2, 1e-4);  // float matrices: a ten-thousandth of a pixel
  EXPECT_NEAR(o.y, 240, 1e-4);
  const WindowPoint top = projectToWindow(mono.projection, mono.modelview, mono.viewport, 0, 1.75, 0);
  EXPECT_NEAR(top.y - o.y, 1.75 * 480 / 4.2, 1e-4);

  const View3D right = eyeView(v, aff, 640, 480, true), left = eyeView(v, aff, 640, 480, false);
  EXPECT_EQ(right.viewport, rightEyeView(640, 480));
  EXPECT_EQ(left.viewport, leftEyeView(640, 480));
  const WindowPoint r = projectToWindow(right.projection, right.modelview, right.viewport, 0, 0, 0);
  const WindowPoint l = projectToWindow(left.projection, left.modelview, left.viewport, 0, 0, 0);
  EXPECT_LT(r.x - 320, 160);  // the right eye sees the origin left of its view's centre
  EXPECT_GT(l.x, 160);
  EXPECT_NEAR((l.x - 160) , (160 - (r.x - 320)), 1e-4);
}

}  // namespace
