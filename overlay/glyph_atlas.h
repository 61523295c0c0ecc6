// The overlay font as committed data: every glyph of GLUT's 9x15 bitmap font
// from ' ' to '~', each in a cell of its own, bit by bit. Both the desktop
// and the browser build draw their text from it. GL-free.
//
// Usage: glyphRows(c)[y] is row y of char c's cell, counted from the bottom;
// bit x lights pixel x. A glyph is drawn with its raster origin at pixel
// (kGlyphOriginX, kGlyphOriginY) of its cell, as glBitmap would place it.
// The rows come from overlay/glyph_atlas.inc, written by
// tools/make_glyph_atlas.cpp (which draws the font through GLUT and reads
// it back); a display test checks the file is current.
#pragma once

#include <cstdint>

inline constexpr int kGlyphFirst = 32, kGlyphLast = 126;
inline constexpr int kGlyphCount = kGlyphLast - kGlyphFirst + 1;
inline constexpr int kGlyphCellW = 16, kGlyphCellH = 24;  // big enough for any glyph of the 9x15 font
inline constexpr int kGlyphOriginX = 4, kGlyphOriginY = 8;
static_assert(kGlyphCellW <= 16, "a cell's row is one 16-bit word");

// Rows of char c's cell, bottom row first; c must lie in kGlyphFirst .. kGlyphLast.
const std::uint16_t* glyphRows(int c);
