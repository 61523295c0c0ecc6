// Size of the overlay's glyphs for the window's size.
#include <gtest/gtest.h>

#include <limits>

#include "overlay/overlay_text.h"

namespace {

TEST(OverlayScale, NineByFifteenUpTo720RowsThenGrowingWithTheHeight) {
  const struct { int w, h; double scale; } cases[] = {
      {640, 480, 1},      {1280, 720, 1},      {0, 0, 1},         {-5, -5, 1},
      {1920, 1080, 2},    {2880, 1620, 3},     {3840, 2160, 4},   // twice at 1080, and so on
      {1366, 768, 768 / 540.0},                // larger as soon as the window is over 720 rows
      {1024, 768, 768 / 540.0},
      {800, 1080, 1.25},  {700, 1080, 1.09375}, // a narrow window: the longest line still fits
      {600, 1080, 1},                          // never smaller than 9x15
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(overlayTextScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  EXPECT_GT(overlayTextScale(1280, 721), 1.0);
}

// A page on a screen of several device pixels per CSS pixel: the window
// measured in CSS pixels, the glyphs as large on the glass as on a 1:1 screen.
TEST(OverlayScale, DevicePixelsPerCssPixelMultiplyTheCssSize) {
  const struct { int w, h; double ratio, scale; } cases[] = {
      {1170, 2532, 3, 3},                     // a phone upright: 390 x 844 CSS pixels
      {2532, 1170, 3, 3},                     // and on its side
      {1536, 2048, 2, 2 * 768 / 640.0},       // a tablet upright: 768 x 1024, as wide as the lines let it
      {2732, 2048, 2, 2 * 1024 / 540.0},      // 1366 x 1024: over 720 rows, so larger again
      {640, 480, 1, 1},
      {1920, 1080, std::numeric_limits<double>::infinity(), 2},  // a ratio that is not a number of pixels counts as 1
      {1920, 1080, 0.5, 2},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(overlayTextScale(c.w, c.h, c.ratio), c.scale) << c.w << "x" << c.h << " at " << c.ratio;
}

}  // namespace
