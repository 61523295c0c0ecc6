// The committed glyph rows of the overlay font.
#include "overlay/glyph_atlas.h"

namespace {

const std::uint16_t kRows[kGlyphCount][kGlyphCellH] = {
#include "overlay/glyph_atlas.inc"
};

}  // namespace

const std::uint16_t* glyphRows(int c) { return kRows[c - kGlyphFirst]; }
