// The notice of the export keys: drawn over the frame right of the rate
// line in the marker's ink while it lasts, and not at all afterwards.
#include <gtest/gtest.h>

#include "app/exports.h"
#include "model/palette.h"
#include "tests/gl/frame_fixture.h"
#include "tests/gl/gl_harness.h"

namespace {

using Notices = FrameFixture;

// The notice's strip: right of the rate line at the bottom left.
int noticePixels(std::array<int, 3> rgb) { return countColour(100, 10, 400, 30, rgb, 0); }

TEST_F(Notices, ShowsWhileItLastsAndNotAfter) {
  const std::array<int, 3> magenta{255, 0, 255};
  Notice n{"wrote vexoskel-001.png", std::chrono::steady_clock::now() + kNoticeTime};
  frame();
  EXPECT_EQ(noticePixels(magenta), 0);
  drawNotice(s, res, n);
  const int shown = noticePixels(magenta);
  EXPECT_GT(shown, 150);  // 22 glyphs

  s.flags.background = 0;  // on white it takes the darkened ink
  frame();
  drawNotice(s, res, n);
  const Rgb ink = quantised(inkColour(Ink::TextTurnMode, paletteMode(s.flags)));
  EXPECT_EQ(noticePixels({int(ink.r * 255 + 0.5f), int(ink.g * 255 + 0.5f), int(ink.b * 255 + 0.5f)}), shown);

  s.flags.background = 1;
  n.until = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  frame();
  drawNotice(s, res, n);
  EXPECT_EQ(noticePixels(magenta), 0);
  EXPECT_EQ(glErrors(), "");
}

}  // namespace
