// The navigation step's matrices against the ones OpenGL builds itself with
// glTranslatef, glRotatef and glMultMatrixf.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "input/keyboard.h"
#include "input/navigation.h"
#include "tests/gl/gl_harness.h"

namespace {

// Runs the same chain of transforms through OpenGL's model-view stack and through the CPU matrix
// code, then compares the sixteen floats element by element. One test covers translate and rotate
// alone; the other gives glStep and navigationIncrement the same input and view. The GL work sits
// between a push and a pop, so the caller's matrix survives, and both tests open the harness
// window before any GL call.
Mat4 glModelView() {
  Mat4 m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

void expectNear(const Mat4& got, const Mat4& want, const char* what) {
  // The tolerance grows with the entry: 2e-6 where zero is wanted, about 1.04e-5 for an entry of
  // -4.2.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 2e-6f * (1 + std::abs(want[i]))) << what << " element " << i;
}

TEST(NavigationMatrix, PrimitivesMatchOpenGL) {
  glHarnessWindow();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0.3f, -1.2f, -4.2f);
  // The axis (1, 2, 3) is not of unit length; glRotatef normalises it, so rotate must do the same
  // to match.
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
  // Elements 12 to 14 are the translation column of a column-major matrix. Paired with the
  // opposite translation below, this makes the turn pivot about the view's own origin instead of
  // the eye.
  if (in.mode == 1) glTranslatef(aff[12], aff[13], aff[14]);
  if (in.friz == 0) {
    glRotatef(static_cast<float>(in.dx * in.torq * in.motion), 0, 1, 0);
    glRotatef(static_cast<float>(in.dy * in.torq * in.motion), 1, 0, 0);
    if (in.paw & kRightBit) glRotatef(in.shif ? -10.0f : -1.0f, 0, 0, 1);
    if (in.paw & kLeftBit) glRotatef(in.shif ? 10.0f : 1.0f, 0, 0, 1);
  }
  Mat4 stars = fromArray(starmat);
  // Read before any flight is applied, so the stars turn but never shift. In mode 1 starmat is
  // returned unchanged.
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
  // Multiplied last, so aff acts on points first and the step is applied in eye coordinates.
  glMultMatrixf(aff);
  const Mat4 newAff = glModelView();
  glPopMatrix();
  return {newAff, stars};
}

TEST(NavigationMatrix, StepMatchesOpenGL) {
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
  // The frozen cases keep nonzero pointer offsets, so a step that ignored friz would turn the view
  // and fail.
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
    // navigationIncrement never sees starmat and returns only the increment, while glStep's
    // rotation already includes it; hence the product here, with starmat on the right as in
    // glMultMatrixf.
    const Mat4 stars = c.in.mode == 0 ? multiply(got.rotation, starmat) : starmat;
    expectNear(stars, want.rotation, c.what);
  }
  EXPECT_EQ(glErrors(), "");
}

}  // namespace
