// Display-test harness: one GLUT window per process, pixel read-back.
#include "tests/gl/gl_harness.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace {
// Stays 0 until the window exists, as GLUT numbers windows from 1; glHarnessWindow tests it so
// that glutInit runs once per process.
int windowId = 0;
void noDisplay() {}
}  // namespace

int glHarnessWindow(int width, int height) {
  if (windowId == 0) {
    int argc = 1;
    char name[] = "gl_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    windowId = glutCreateWindow("gl_tests");
    // freeglut aborts if it has to draw a window without a display callback, so the empty one is
    // set before events are pumped.
    glutDisplayFunc(noDisplay);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    pumpEvents(20);
  }
  glutSetWindow(windowId);
  return windowId;
}

void pumpEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) glutMainLoopEvent();
}

std::vector<unsigned char> readPixels(int x, int y, int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  // The default alignment of 4 would pad rows: a 1 x 2 read would need 7 bytes, but px holds 6.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}

std::array<int, 3> pixelAt(int x, int y) {
  const auto px = readPixels(x, y, 1, 1);
  return {px[0], px[1], px[2]};
}

int countColour(int x, int y, int w, int h, std::array<int, 3> rgb, int tol) {
  const auto px = readPixels(x, y, w, h);
  int n = 0;
  // Each channel must match by itself: with tol 8, a wanted 255 accepts 247 to 255.
  for (size_t i = 0; i + 2 < px.size(); i += 3)
    if (std::abs(px[i] - rgb[0]) <= tol && std::abs(px[i + 1] - rgb[1]) <= tol && std::abs(px[i + 2] - rgb[2]) <= tol) ++n;
  return n;
}

std::string glErrors() {
  std::string out;
  // Codes come out in decimal, so GL_INVALID_ENUM reads "1280 ".
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) out += std::to_string(e) + " ";
  return out;
}
