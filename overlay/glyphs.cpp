// The extra glyphs and the UTF-8 conversion of label text.
#include "overlay/glyphs.h"

#include <cstdint>

const char* const kExtraGlyphBitmaps[kExtraGlyphCount][kExtraGlyphRows] = {
    {// nu: an upright left stroke that curves into the point, a straight right one
     ".........", ".........", ".........", ".........", ".........", ".........",
     ".X.....X.", ".X.....X.", ".X.....X.", ".X....X..", "..X..X...", "...XX....",
     ".........", ".........", "........."},
    {// tau: a bar and a stem that turns right at the foot
     ".........", ".........", ".........", ".........", ".........", ".........",
     ".XXXXXXX.", "....X....", "....X....", "....X....", "....X..X.", ".....XX..",
     ".........", ".........", "........."},
    {// middle dot
     ".........", ".........", ".........", ".........", ".........", ".........",
     ".........", ".........", "...XX....", "...XX....", ".........", ".........",
     ".........", ".........", "........."},
};

namespace {

// Decodes one UTF-8 sequence at p; returns the bytes it takes (0 at the
// end) and the code point in cp, 0xFFFFFFFF for a broken sequence.
int decode(const unsigned char* p, std::uint32_t& cp) {
  if (*p == 0) return 0;
  if (*p < 0x80) {
    cp = *p;
    return 1;
  }
  int len = (*p & 0xE0) == 0xC0 ? 2 : (*p & 0xF0) == 0xE0 ? 3 : (*p & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0) {
    cp = 0xFFFFFFFF;
    return 1;
  }
  cp = *p & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      cp = 0xFFFFFFFF;
      return i;  // the cut-off sequence is one broken character; p[i] starts afresh
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return len;
}

}  // namespace

void toGlyphCodes(const char* utf8, char* out, std::size_t size) {
  if (size == 0) return;
  std::size_t n = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
  std::uint32_t cp = 0;
  for (int len = decode(p, cp); len > 0 && n + 1 < size; p += len, len = decode(p, cp)) {
    char c = '?';
    if (cp >= 32 && cp <= 126) c = static_cast<char>(cp);
    else if (cp == 0x03BD) c = kExtraGlyphFirst + 0;  // nu
    else if (cp == 0x03C4) c = kExtraGlyphFirst + 1;  // tau
    else if (cp == 0x00B7) c = kExtraGlyphFirst + 2;  // middle dot
    else if (cp == 0x2212) c = '-';                   // minus sign
    out[n++] = c;
  }
  out[n] = 0;
}
