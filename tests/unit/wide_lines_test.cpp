// The browser build's wide lines: segments become quads of the asked width
// in pixels, whatever the clip space's w, in every line mode.
#include "web/wide_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The quads' corners in pixels from the viewport's centre.
struct Pixel {
  double x, y;
};
std::vector<Pixel> pixels(const std::vector<float>& tri, double vpW, double vpH) {
  std::vector<Pixel> p;
  for (size_t i = 0; i + 3 < tri.size(); i += 4)
    p.push_back({tri[i] / tri[i + 3] * vpW / 2, tri[i + 1] / tri[i + 3] * vpH / 2});
  return p;
}

}  // namespace

// A level segment 100 px long becomes a quad 9 px across, lengthened by
// 4.5 px at each end, whether its vertices come with w = 1 or w = 3 (a
// perspective's): the offsets are made on the screen.
TEST(WideLines, ASegmentBecomesAQuadOfTheWidthInPixels) {
  for (float w : {1.0f, 3.0f}) {
    const float clip[] = {-0.25f * w, 0.1f * w, 0.5f, w, 0.25f * w, 0.1f * w, 0.5f, w};  // 400 x 200 viewport
    std::vector<float> tri;
    widenLines(kWideLineStrip, clip, 2, 400, 200, 9, tri);
    ASSERT_EQ(tri.size(), 6u * 4) << w;
    double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
    for (const Pixel& p : pixels(tri, 400, 200)) {
      left = std::fmin(left, p.x), right = std::fmax(right, p.x);
      low = std::fmin(low, p.y), high = std::fmax(high, p.y);
    }
    EXPECT_NEAR(left, -50 - 4.5, 1e-3) << w;
    EXPECT_NEAR(right, 50 + 4.5, 1e-3) << w;
    EXPECT_NEAR(low, 10 - 4.5, 1e-3) << w;
    EXPECT_NEAR(high, 10 + 4.5, 1e-3) << w;
    for (size_t i = 0; i < tri.size(); i += 4) {
      EXPECT_FLOAT_EQ(tri[i + 2], 0.5f);  // depth kept
      EXPECT_FLOAT_EQ(tri[i + 3], w);
    }
  }
}

// A diagonal keeps its width across it, not along x or y.
TEST(WideLines, ADiagonalIsAsWideAcrossIt) {
  const float clip[] = {0, 0, 0, 1, 0.5f, 0.5f, 0, 1};  // (0,0) to (100,100) px in a 400 x 400 viewport
  std::vector<float> tri;
  widenLines(kWideLines, clip, 2, 400, 400, 6, tri);
  const std::vector<Pixel> p = pixels(tri, 400, 400);
  ASSERT_EQ(p.size(), 6u);
  // Each corner lies 3 px from the line y = x.
  for (const Pixel& c : p) EXPECT_NEAR(std::fabs(c.x - c.y) / std::sqrt(2.0), 3, 1e-3);
}

// How many quads each mode makes of n vertices, and what is left out: an
// odd last vertex of GL_LINES, a segment with an end behind the eye, a
// mode that draws no lines, a width of nothing.
TEST(WideLines, ModesCountsAndWhatIsLeftOut) {
  const float four[] = {0, 0, 0, 1, 0.1f, 0, 0, 1, 0.1f, 0.1f, 0, 1, 0, 0.1f, 0, 1};
  const float behind[] = {0, 0, 0, 1, 0.1f, 0, 0, -1, 0.2f, 0, 0, 1};
  const struct {
    int mode;
    const float* clip;
    int count;
    double width;
    size_t quads;
  } cases[] = {
      {kWideLineStrip, four, 4, 3, 3}, {kWideLineLoop, four, 4, 3, 4}, {kWideLines, four, 4, 3, 2},
      {kWideLines, four, 3, 3, 1},     {kWideLineStrip, four, 1, 3, 0}, {kWideLineStrip, behind, 3, 3, 0},
      {0x0004 /* triangles */, four, 4, 3, 0}, {kWideLineStrip, four, 4, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<float> tri = {1, 2, 3};  // whatever was there goes
    widenLines(c.mode, c.clip, c.count, 100, 100, c.width, tri);
    EXPECT_EQ(tri.size(), c.quads * 6 * 4) << c.mode << " " << c.count;
  }
}

// Colours follow their vertex to the quad's corners at that end.
TEST(WideLines, ColoursGoToTheirEndsCorners) {
  const float clip[] = {0, 0, 0, 1, 0.5f, 0, 0, 1};
  const float rgba[] = {1, 0, 0, 1, 0, 0, 1, 1};
  std::vector<float> tri, triRgba;
  widenLines(kWideLines, clip, 2, 100, 100, 4, tri, rgba, &triRgba);
  ASSERT_EQ(triRgba.size(), tri.size());
  for (size_t i = 0; i < tri.size(); i += 4) {
    const bool atStart = tri[i] < 0.25f;
    EXPECT_EQ(triRgba[i], atStart ? 1 : 0);
    EXPECT_EQ(triRgba[i + 2], atStart ? 0 : 1);
  }
}
