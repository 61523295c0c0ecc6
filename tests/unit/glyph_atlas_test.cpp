// The committed glyph atlas holds a real font: every glyph but the space
// lights pixels, all inside the 9 x 15 box of GLUT's fixed font around the
// raster origin (9 wide from it, 3 rows below it to 12 above), and glyphs
// that look different have different rows. The display test
// OverlayFont.glyph_atlas_is_current checks the rows against GLUT itself.
#include <gtest/gtest.h>

#include <string>

#include "overlay/glyph_atlas.h"

namespace {

int litPixels(int c) {
  int n = 0;
  for (int y = 0; y < kGlyphCellH; ++y)
    for (int x = 0; x < kGlyphCellW; ++x) n += (glyphRows(c)[y] >> x) & 1;
  return n;
}

TEST(GlyphAtlas, EveryGlyphButTheSpaceLightsPixelsInsideTheFontBox) {
  EXPECT_EQ(litPixels(' '), 0);
  for (int c = kGlyphFirst + 1; c <= kGlyphLast; ++c) {
    EXPECT_GT(litPixels(c), 0) << char(c);
    for (int y = 0; y < kGlyphCellH; ++y)
      for (int x = 0; x < kGlyphCellW; ++x) {
        if (!((glyphRows(c)[y] >> x) & 1)) continue;
        EXPECT_GE(x, kGlyphOriginX) << char(c);
        EXPECT_LT(x, kGlyphOriginX + 9) << char(c);
        EXPECT_GE(y, kGlyphOriginY - 3) << char(c);
        EXPECT_LT(y, kGlyphOriginY + 12) << char(c);
      }
  }
}

TEST(GlyphAtlas, GlyphsThatDifferOnScreenDifferInTheRows) {
  const std::string pairs[] = {"oO", "o0", "lI", "1l", "()", "^v", ".,", "FG"};
  for (const std::string& p : pairs) {
    bool differ = false;
    for (int y = 0; y < kGlyphCellH; ++y) differ |= glyphRows(p[0])[y] != glyphRows(p[1])[y];
    EXPECT_TRUE(differ) << p;
  }
  // '.' sits on the baseline: its lowest lit row is the origin's row.
  int lowest = -1;
  for (int y = kGlyphCellH - 1; y >= 0; --y)
    if (glyphRows('.')[y] != 0) lowest = y;
  EXPECT_EQ(lowest, kGlyphOriginY);
}

}  // namespace
