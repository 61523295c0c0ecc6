// The magnitude view on real frames: the boxes' spectra drawn as |X| lie on
// and above the nu axis and are mirror images about nu = 0, where the same
// spectra drawn in 3D dip below the axis; the three-quarter view spreads the
// three axes apart on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "plot/scales.h"
#include "plot/spectrum_geometry.h"
#include "plot/view3d.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using RGB = std::array<int, 3>;

RGB rgbOf(Rgb c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

// The window's pixels of one colour (within 8 per channel), origin bottom left.
std::vector<std::pair<int, int>> pixelsOf(RGB rgb) {
  const auto px = readPixels(0, 0, 640, 480);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * 640 + x) * 3];
      if (std::abs(p[0] - rgb[0]) <= 8 && std::abs(p[1] - rgb[1]) <= 8 && std::abs(p[2] - rgb[2]) <= 8)
        out.push_back({x, y});
    }
  return out;
}

class MagnitudePicture : public FrameFixture {
 protected:
  void type(const std::string& keys) {
    for (char k : keys) keyboard(s, static_cast<unsigned char>(k));
  }
  // Window point of a point of the transform view.
  WindowPoint at(float x, float y, float z) const {
    const View3D v = monoView(s.view, s.mats.aff, 640, 480);
    return projectToWindow(v.projection, v.modelview, v.viewport, x, y, z);
  }
};

}  // namespace

TEST_F(MagnitudePicture, TheBoxesSpectraLieOnAndAboveTheNuAxisAndMirrorAboutNuZero) {
  // F a box over -2 .. 2, G the same box at 4: F^ a real sinc, G^ the same
  // sinc wound around the axis. Each alone (in the magnitude view |G^| lies
  // on |F^| and would hide under it), the slate and the panel off.
  type("123");
  s.flags.drawcoord = 0;
  s.flags.linewidth = 0;  // 1-pixel lines: a wide line's pixels are not placed symmetrically about it
  const WindowPoint origin = at(0, 0, 0);
  const double middle = origin.x;
  const int below = static_cast<int>(std::floor(origin.y)) - 1;  // under the line's pixel on the axis
  const auto countBelow = [&](const std::vector<std::pair<int, int>>& px) {
    int n = 0;
    for (auto [x, y] : px) n += y < below;
    return n;
  };
  for (const char* key : {"4", "5"}) {
    const CurveRow& sp = kSpectra[key[0] == '4' ? kSpecFhat : kSpecGhat];
    const RGB ink = rgbOf(inkColour(sp.ink, s.flags));
    type(key);
    s.flags.magnitude = 0;
    frame();  // in 3D: the sinc's side lobes (and the helix's real part) dip below the axis
    EXPECT_GT(countBelow(pixelsOf(ink)), 30) << sp.name;

    type("|");
    frame();
    const auto px = pixelsOf(ink);
    ASSERT_GT(px.size(), 200u) << sp.name;
    EXPECT_EQ(countBelow(px), 0) << sp.name;
    // Mirror images about nu = 0: the top of each column lies within a
    // pixel of the tops of its mirror column and the two columns either
    // side of it (the main lobe is steep, and a line's steps fall on
    // either side of a column), and the two halves hold as many pixels
    // within 3 %.
    std::map<int, int> top;
    int left = 0, right = 0;
    for (auto [x, y] : px) {
      top[x] = std::max(top.count(x) ? top[x] : -1, y);
      if (std::abs(x - middle) >= 1) (x < middle ? left : right) += 1;
    }
    int compared = 0;
    for (auto [x, y] : top) {
      const int mirror = static_cast<int>(std::lround(2 * middle - x));
      if (x >= middle || !top.count(mirror)) continue;
      int lo = top[mirror], hi = top[mirror];
      for (int m : {mirror - 2, mirror - 1, mirror + 1, mirror + 2})
        if (top.count(m)) lo = std::min(lo, top[m]), hi = std::max(hi, top[m]);
      EXPECT_TRUE(y >= lo - 1 && y <= hi + 1) << sp.name << ": column " << x << " tops at " << y << ", its mirror "
                                               << mirror << " at " << top[mirror];
      ++compared;
    }
    EXPECT_GT(compared, 80) << sp.name;
    EXPECT_NEAR(left, right, 0.03 * (left + right)) << sp.name;
    type(key);  // off again for the next
    type("|");
  }
}

TEST_F(MagnitudePicture, TheThreeQuarterViewDrawsEachAxisApartFromTheOthers) {
  type("123");
  type("R");
  frame();
  const WindowPoint o = at(0, 0, 0);
  for (const AxisSegment& a : kAxes) {
    // The axis's own colour near its end, 0.9 of the way out; no other axis passes there.
    const WindowPoint e = at(0.9f * a.to[0], 0.9f * a.to[1], 0.9f * a.to[2]);
    ASSERT_GT(std::hypot(e.x - o.x, e.y - o.y), 60) << inkName(a.ink);
    int near = 0;
    for (auto [x, y] : pixelsOf(rgbOf(inkColour(a.ink, s.flags))))
      near += std::hypot(x - e.x, y - e.y) < 4;
    EXPECT_GT(near, 0) << inkName(a.ink);
  }
}
