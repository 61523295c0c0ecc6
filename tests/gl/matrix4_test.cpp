// The matrix kit against the matrices OpenGL builds itself. The views'
// matrices (the transform view's, the slate's, the panel's) are loaded
// into GL from the kit, so they must be, to the last bit, the ones glOrtho,
// glFrustum, glTranslate, glScale and glMultMatrixf build: that keeps the
// frames as they were drawn by those calls and gives the CPU picker GL's
// rounding. The navigation step is held to glTranslatef and glRotatef.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "input/keyboard.h"
#include "input/navigation.h"
#include "model/commands.h"
#include "model/frame_refresh.h"
#include "plot/layout.h"
#include "plot/slide_panel.h"
#include "plot/view3d.h"
#include "slate/slide_copy.h"
#include "tests/gl/gl_harness.h"

namespace {

Mat4 glMatrix(GLenum which) {
  Mat4 m;
  glGetFloatv(which, m.data());
  return m;
}
Mat4 glModelView() { return glMatrix(GL_MODELVIEW_MATRIX); }

// Bit for bit, but +0 and -0 alike (a zero's sign moves no pixel).
void expectSame(const Mat4& got, const Mat4& want, const std::string& what) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << what << " element " << i;
}

// Turns a view 30 degrees about x and about y, moved back 4.2.
void tilt(float aff[16]) {
  Mat4 m = identity4();
  translate(m, 0.1f, -0.3f, -4.2f);
  rotate(m, 30, 1, 0, 0);
  rotate(m, 30, 0, 1, 0);
  toArray(m, aff);
}

TEST(MatrixKit, ViewMatricesAreTheOnesGLBuildsBitForBit) {
  glHarnessWindow();
  AppState s;
  deFault(s);
  tilt(s.mats.aff);
  Mat4 slate = identity4();
  rotate(slate, -20, 0, 1, 0);
  translate(slate, 0.25f, 0, -5);
  toArray(slate, s.mats.slatemat);
  // Window sizes and zooms whose boxes have no short binary fractions.
  struct Case {
    int w, h;
    double zoom, nose;
  };
  const Case cases[] = {{640, 480, 2.1, 0.2}, {1003, 617, 1.7, 0.35}, {333, 999, 0.37, 0.05}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    s.view.zoom = c.zoom;
    s.view.nose = c.nose;
    // Each view's box is made for its viewport's shape: the window's, or in
    // an upright window (333 x 999) the 3D view's and the eyes' share of it.
    const PanelLayout panels = panelLayout(c.w, c.h);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    const ViewBox o = transformBox(s.view, panels.transformAspect);
    glLoadIdentity();
    glOrtho(o.left, o.right, o.bottom, o.top, o.nearVal, o.farVal);
    expectSame(monoView(s.view, s.mats.aff, c.w, c.h).projection, glMatrix(GL_PROJECTION_MATRIX), what + " ortho");
    const ViewBox p = perspectiveBox(s.view, panels.eyeAspect);
    glLoadIdentity();
    glFrustum(p.left, p.right, p.bottom, p.top, p.nearVal, p.farVal);
    const Mat4 frustum = glMatrix(GL_PROJECTION_MATRIX);
    expectSame(frustumOf(frameLayout(c.w, c.h, 1, s.view).perspective), frustum, what + " frame's frustum");
    expectSame(eyeView(s.view, s.mats.aff, c.w, c.h, true).projection, frustum, what + " eye frustum");
    const ViewBox b = panelBox(s);
    glLoadIdentity();
    glOrtho(b.left, b.right, b.bottom, b.top, b.nearVal, b.farVal);
    expectSame(panelProjection(s), glMatrix(GL_PROJECTION_MATRIX), what + " panel box");
    glPopMatrix();

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (bool right : {false, true}) {
      glLoadIdentity();
      glTranslated(eyeShift(s.view, right), 0, 0);
      glMultMatrixf(s.mats.aff);
      expectSame(eyeView(s.view, s.mats.aff, c.w, c.h, right).modelview, glModelView(), what + " eye model-view");
    }
    glLoadIdentity();
    glMultMatrixf(s.mats.slatemat);
    glOrtho(-kPanelBox, kPanelBox, -kPanelBox, kPanelBox, -kPanelBox, kPanelBox);
    expectSame(slateModelview(s), glModelView(), what + " slate");
    s.frame.slateShrink = 0.6;  // a narrow window's slate
    glScalef(0.6f, 0.6f, 0.6f);
    expectSame(slateModelview(s), glModelView(), what + " shrunk slate");
    s.frame.slateShrink = 1;
    glLoadIdentity();
    glScaled(0.5, 0.5, 0.5);
    glTranslated(-0.5, 0, 0);
    expectSame(panelModelview(), glModelView(), what + " panel");
    glPopMatrix();
  }
  EXPECT_EQ(glErrors(), "");
}

void expectNear(const Mat4& got, const Mat4& want, const char* what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 2e-6f * (1 + std::abs(want[i]))) << what << " element " << i;
}

TEST(MatrixKit, NavigationPrimitivesMatchOpenGL) {
  glHarnessWindow();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.3f, -1.2f, -4.2f);
  glRotatef(37.0f, 1, 2, 3);
  glRotatef(-0.6f, 0, 1, 0);
  glTranslatef(2, 0.5f, -0.25f);
  glRotatef(10, 0, 0, 1);
  const Mat4 want = glModelView();
  glPopMatrix();
  Mat4 m = identity4();
  translate(m, 0.3f, -1.2f, -4.2f);
  rotate(m, 37.0f, 1, 2, 3);
  rotate(m, -0.6f, 0, 1, 0);
  translate(m, 2, 0.5f, -0.25f);
  rotate(m, 10, 0, 0, 1);
  expectNear(m, want, "chain");
  EXPECT_EQ(glErrors(), "");
}

// The step as the fixed-function pipeline performs it: translate, turn and
// roll, record the rotation for the stars, fly, key, translate back, aff.
NavStep glStep(const NavInput& in, const float aff[16], const float starmat[16]) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  if (in.mode == 1) glTranslatef(aff[12], aff[13], aff[14]);
  if (in.friz == 0) {
    glRotatef(static_cast<float>(in.dx * in.torq * in.motion), 0, 1, 0);
    glRotatef(static_cast<float>(in.dy * in.torq * in.motion), 1, 0, 0);
    if (in.paw & kRightBit) glRotatef(in.shif ? -10.0f : -1.0f, 0, 0, 1);
    if (in.paw & kLeftBit) glRotatef(in.shif ? 10.0f : 1.0f, 0, 0, 1);
  }
  Mat4 stars = fromArray(starmat);
  if (in.mode == 0) {
    glPushMatrix();
    glMultMatrixf(starmat);
    stars = glModelView();
    glPopMatrix();
  }
  const float mspeed = static_cast<float>(in.motion * in.speed);
  if (in.paw & kMiddleBit) glTranslatef(0, 0, in.shif ? -mspeed : mspeed);
  if (in.specialKey == kKeyUp) glTranslatef(0, mspeed, 0);
  if (in.specialKey == kKeyDown) glTranslatef(0, -mspeed, 0);
  if (in.specialKey == kKeyLeft) glTranslatef(-mspeed, 0, 0);
  if (in.specialKey == kKeyRight) glTranslatef(mspeed, 0, 0);
  if (in.specialKey == kKeyPageUp) glTranslatef(0, 0, mspeed);
  if (in.specialKey == kKeyPageDown) glTranslatef(0, 0, -mspeed);
  if (in.mode == 1) glTranslatef(-aff[12], -aff[13], -aff[14]);
  glMultMatrixf(aff);
  const Mat4 newAff = glModelView();
  glPopMatrix();
  return {newAff, stars};
}

TEST(MatrixKit, NavigationStepMatchesOpenGL) {
  glHarnessWindow();
  // A view that has already been turned and moved, and a turned star field.
  Mat4 aff = identity4();
  translate(aff, 0.4f, -0.2f, -4.2f);
  rotate(aff, 25, 1, 1, 0);
  Mat4 starmat = identity4();
  rotate(starmat, -40, 0.2f, 1, 0.5f);

  struct Case {
    const char* what;
    NavInput in;
  };
  const Case cases[] = {
      {"turn mode, pointer off centre", {100, -37, 0, 0, 0, 1.0f, 0.006, 0.02, 1, 0}},
      {"turn mode, rolls and flight", {-60, 12, kLeftBit | kMiddleBit, 1, 0, 0.8f, 0.02, 0.05, 1, 0}},
      {"turn mode, frozen, page up", {100, 100, kRightBit, 0, kKeyPageUp, 1.3f, 0.006, 0.02, 1, 1}},
      {"fly mode, turn and roll", {80, 45, kRightBit, 0, 0, 1.0f, 0.006, 0.02, 0, 0}},
      {"fly mode, shift flight back, left key", {-200, 0, kMiddleBit | kRightBit, 1, kKeyLeft, 2.0f, 0.01, 0.1, 0, 0}},
      {"fly mode, frozen, down key", {50, 50, 0, 0, kKeyDown, 1.0f, 0.006, 0.02, 0, 1}},
  };
  for (const auto& c : cases) {
    const NavStep want = glStep(c.in, aff.data(), starmat.data());
    const NavStep got = navigationIncrement(c.in, aff.data());
    expectNear(got.aff, want.aff, c.what);
    const Mat4 stars = c.in.mode == 0 ? multiply(got.rotation, starmat) : starmat;
    expectNear(stars, want.rotation, c.what);
  }
  EXPECT_EQ(glErrors(), "");
}

}  // namespace
