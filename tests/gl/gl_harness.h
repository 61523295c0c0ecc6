// Shared harness of the display tests: one real GLUT window per test
// process (under Xvfb on Mesa), pixel read-back and GL error checks.
//
// Usage: call glHarnessWindow() at the start of a test; it opens the window
// on first use (640 x 480 unless a size is given then) and makes its context
// current. Draw, then read the back buffer with readPixels before any swap.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

// Opens (once) and returns the harness window's id, with its context current.
int glHarnessWindow(int width = 640, int height = 480);

// Lets GLUT process pending window-system events (map, reshape).
void pumpEvents(int rounds = 5);

// RGB bytes of a rectangle of the back buffer, rows bottom to top.
std::vector<unsigned char> readPixels(int x, int y, int w, int h);

// The RGB of one pixel of the back buffer (origin bottom left).
std::array<int, 3> pixelAt(int x, int y);

// Counts pixels in the rectangle whose colour is within tol of rgb.
int countColour(int x, int y, int w, int h, std::array<int, 3> rgb, int tol = 8);

// An ink's colour (r, g, b from 0 to 1, as Rgb) as the back buffer's bytes.
template <class Colour>
std::array<int, 3> colourBytes(const Colour& c) {
  const auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}
// Whether one pixel's colour is within tol of rgb, as countColour counts.
inline bool pixelNear(int x, int y, std::array<int, 3> rgb, int tol = 8) { return countColour(x, y, 1, 1, rgb, tol) == 1; }

// Drains the GL error queue; returns "" when there was none.
std::string glErrors();
