// Glyphs the labels need that the GLUT 9x15 font lacks (the Greek nu and
// tau, the middle dot), as small bitmaps the overlay adds to its glyph
// texture, and the conversion of UTF-8 label text into the byte codes the
// texture is drawn with. GL-free.
//
// Usage: char codes[64]; toGlyphCodes("F(τ)", codes, sizeof codes);
// then draw `codes` as an overlay line: ASCII bytes are the font's glyphs,
// bytes kExtraGlyphFirst .. + kExtraGlyphCount - 1 the glyphs below.
#pragma once

#include <cstddef>

inline constexpr int kExtraGlyphFirst = 1;
inline constexpr int kExtraGlyphCount = 3;  // nu, tau, middle dot, in this order
inline constexpr int kExtraGlyphRows = 15;   // a glyph cell of the 9x15 font
inline constexpr int kExtraGlyphCols = 9;
inline constexpr int kExtraGlyphDescent = 3;  // rows below the baseline

// Rows top first, kExtraGlyphCols characters each, 'X' lit.
extern const char* const kExtraGlyphBitmaps[kExtraGlyphCount][kExtraGlyphRows];

// Writes utf8 as glyph codes into out (NUL-terminated, cut to size):
// ASCII 32..126 as itself, nu, tau and the middle dot as their codes, the
// minus sign as '-', any other character (or a broken sequence) as '?'.
void toGlyphCodes(const char* utf8, char* out, std::size_t size);
