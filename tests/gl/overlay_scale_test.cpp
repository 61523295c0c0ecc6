// The overlay's glyphs on a 1920 x 1080 frame (drawn offscreen) are exactly
// twice as large as in the 640 x 480 window, from the same anchor.
#include <gtest/gtest.h>

#include <string>

#include "app/offscreen.h"
#include "overlay/overlay_text.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

// Bounding box of the white pixels of the top-most run of white rows in
// the left sixth of an RGB picture (rows bottom to top): the legend line "F (1)".
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
};

Box firstWhiteLine(const std::vector<unsigned char>& px, int w, int h) {
  const auto white = [&](int x, int y) {
    const unsigned char* p = &px[3 * (static_cast<size_t>(y) * w + x)];
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  };
  Box b;
  bool inRun = false;
  for (int y = h - 1; y >= 0; --y) {
    bool any = false;
    for (int x = 0; x < w / 6; ++x)
      if (white(x, y)) {
        any = true;
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
    if (any) inRun = true;
    else if (inRun) break;
  }
  return b;
}

using OverlayScaleFrame = FrameFixture;

// F's legend line among a frame's placed text.
const TextLabel* legendLine(const LabelList& l) {
  for (int i = 0; i < l.count; ++i)
    if (std::string(l.items[i].text) == "F (1)") return &l.items[i];
  return nullptr;
}

TEST_F(OverlayScaleFrame, TextIsTwiceAsLargeAt1080Rows) {
  for (int Flags::*f : {&Flags::drawcoord, &Flags::drawfg, &Flags::drawg, &Flags::drawcoordtopright})  // F stays on: a dimmed legend line is not white
    s.flags.*f = 0;
  s.flags.msg = 1;
  frame();
  const Box small = firstWhiteLine(readPixels(0, 0, 640, 480), 640, 480);
  const TextLabel* smallLine = legendLine(res.labels);
  ASSERT_NE(smallLine, nullptr);
  const double smallX = smallLine->x, smallY = smallLine->y;  // where the placement put the line

  OffscreenTarget target;
  std::string error;
  ASSERT_TRUE(target.create(1920, 1080, &error)) << error;
  std::vector<unsigned char> px;
  {
    OffscreenFrame f(s, target);
    composeFrame(s, res);
    target.read(px);
  }
  EXPECT_EQ(glErrors(), "");
  const Box big = firstWhiteLine(px, 1920, 1080);
  const TextLabel* bigLine = legendLine(res.labels);
  ASSERT_NE(bigLine, nullptr);

  ASSERT_GT(small.w(), 20);  // "F (1)": five glyphs of 9 pixels, less the side bearings
  ASSERT_GT(small.h(), 8);
  EXPECT_EQ(big.w(), 2 * small.w());
  EXPECT_EQ(big.h(), 2 * small.h());
  // The glyphs grow right and up from the line's anchor (descenders down):
  // the lit pixels lie twice as far from it.
  EXPECT_NEAR(big.x0 - bigLine->x, 2 * (small.x0 - smallX), 2);
  EXPECT_NEAR(big.y0 - bigLine->y, 2 * (small.y0 - smallY), 2);
}

}  // namespace
