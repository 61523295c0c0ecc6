// Size of the overlay's glyphs for the window's size.
#include <gtest/gtest.h>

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

}  // namespace
