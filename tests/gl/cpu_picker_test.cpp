// The CPU picker against the selection pass it stands in for: over a grid of
// pointer positions covering the slate square, for several window sizes,
// binocular on and off, the slide moved and control points dragged, both
// must give the same hit records (names and order exactly, depths to within
// the rounding of the GL's single precision) and so the same picked cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "input/keyboard.h"
#include "model/commands.h"
#include "plot/layout.h"
#include "slate/cpu_picker.h"
#include "slate/picking.h"
#include "slate/slate_draw.h"
#include "tests/gl/frame_fixture.h"

namespace {

// Depths are window depths scaled to 2^32 - 1; near 1, where the cubes lie,
// one step of a float depth is 256 of those units, and the front and the
// back of a cube lie some 300 000 apart. On Mesa's llvmpipe the two agree to
// the unit; two float steps leave room for a renderer that fuses its
// multiply-adds.
constexpr long kDepthSlack = 512;

struct Config {
  int w, h;
  int binoc;
  double creep;
  bool edited;  // control points dragged apart and up, F and G shifted
};

std::string records(int n, const unsigned* b) {
  std::ostringstream o;
  o << n << " [";
  for (int i = 0; i < std::max(n, 0); ++i)
    o << " (" << b[i * 5 + 3] << "," << b[i * 5 + 4] << " " << b[i * 5 + 1] << ".." << b[i * 5 + 2] << ")";
  o << " ]";
  return o.str();
}

// True when the two record lists agree: same count, same names in the same
// order, depths within kDepthSlack.
bool sameRecords(int n1, const unsigned* a, int n2, const unsigned* b) {
  if (n1 != n2) return false;
  for (int i = 0; i < n1 * 5; i += 5) {
    if (a[i] != b[i] || a[i + 3] != b[i + 3] || a[i + 4] != b[i + 4]) return false;
    if (std::labs(long(a[i + 1]) - long(b[i + 1])) > kDepthSlack) return false;
    if (std::labs(long(a[i + 2]) - long(b[i + 2])) > kDepthSlack) return false;
  }
  return true;
}

class CpuPickerGrid : public FrameFixture, public ::testing::WithParamInterface<Config> {};

TEST_P(CpuPickerGrid, SameRecordsAsTheSelectionPassAllOverTheSlate) {
  const Config& c = GetParam();
  deFault(s);
  reshaped(s, c.w, c.h);
  s.flags.msg = 0;
  keyboard(s, '8');  // show the cubes
  s.flags.binoc = c.binoc;
  s.view.creep = c.creep;
  if (c.edited) {
    editControlPoint(s, 1, 1, 0.4f);   // F's point 1 leaves point 0
    editControlPoint(s, 1, 6, 0.9f);   // F above its old maximum: the slate rescales
    editControlPoint(s, 2, 11, -0.3f); // G's point 11 leaves point 12
    shiftFunction(s, Curve::F, -7);    // the cubes move with their curves
    shiftFunction(s, Curve::G, 11);
  }
  frame();  // leaves the frame's perspective frustum in GL_PROJECTION, as the slate finds it
  const Viewport quarter = slateView(c.w, c.h);
  // The slate square (yhigh / 3 pixels a side, centred in the quarter) and
  // a margin of a cube and the pick window around it.
  const int cx = quarter.x + quarter.w / 2, cy = quarter.y + quarter.h / 2;
  const int half = c.h / 6 + 8;
  int positions = 0, withHits = 0, overlaps = 0, mismatches = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 1 || x >= c.w || y > c.h) continue;
      s.input.XX = static_cast<unsigned>(x);
      s.input.YY = static_cast<unsigned>(c.h - y);
      unsigned gl[kSelectWords] = {}, cpu[kSelectWords] = {};
      const int ngl = selectSlateHits(s, quarter, gl);
      const int ncpu = cpuSlateHits(s, quarter, cpu);
      ++positions;
      withHits += ngl > 0;
      overlaps += ngl > 1;
      const CubeHit hgl = readHits(ngl, gl), hcpu = readHits(ncpu, cpu);
      if (!sameRecords(ngl, gl, ncpu, cpu) || hgl.group != hcpu.group || hgl.index != hcpu.index) {
        if (++mismatches <= 5)
          ADD_FAILURE() << c.w << "x" << c.h << " binoc " << c.binoc << " at (" << x << ", " << y
                        << "): GL " << records(ngl, gl) << " CPU " << records(ncpu, cpu);
      }
    }
  EXPECT_EQ(mismatches, 0) << "of " << positions << " positions";
  EXPECT_GT(withHits, 26 * 9) << "the grid must cover every cube";
  EXPECT_GT(overlaps, 0) << "the grid must reach places where cubes share the pick window";
  EXPECT_EQ(glErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(SizesBinocularSlideAndEdits, CpuPickerGrid,
                         ::testing::Values(Config{640, 480, 0, 0, false}, Config{640, 480, 1, -1.7, true},
                                           Config{1280, 720, 0, -3.34, false}, Config{1280, 720, 1, 0, true},
                                           Config{333, 251, 0, -0.5, true}, Config{500, 900, 1, -2, false}),
                         [](const ::testing::TestParamInfo<Config>& i) {
                           const Config& c = i.param;
                           return std::to_string(c.w) + "x" + std::to_string(c.h) + (c.binoc ? "_binocular" : "") +
                                  (c.creep != 0 ? "_slid" : "") + (c.edited ? "_edited" : "");
                         });

}  // namespace
