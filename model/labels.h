// Text labels placed on the picture: names of axes and curves, the slide's
// readout, the theorem's agreement. Each is a short UTF-8 string (the
// overlay draws ASCII and the letters nu, tau and the middle dot) at a
// window position; the overlay draws them with its glyph texture.
//
// Usage:
//   LabelList l;
//   l.add(x, y, rgb, "F(τ)");              // x, y: first glyph's origin, pixels from bottom left
//   l.addRight(x, y, rgb, "t = %.3f", t);  // ends at x
// A full list ignores further labels. Set scale first when the overlay's
// text is magnified (overlayTextScale): right alignment, line steps and
// the separation of labels then use the larger glyphs.
#pragma once

#include "model/palette.h"

// The overlay's font at its own size: every glyph advances 9 pixels; a line is 15 high.
inline constexpr int kLabelGlyphWidth = 9;
inline constexpr int kLabelGlyphHeight = 15;
inline constexpr int kLabelGlyphDescent = 4;  // lowest pixel of a glyph under its origin

struct TextLabel {
  double x, y;     // window pixels, origin bottom left: the first glyph's origin
  Rgb rgb;   // colour
  char text[48];   // UTF-8, NUL-terminated; cut to fit
};

struct LabelList {
  static constexpr int kMax = 160;  // names, readout and the numbers of six axes (twice in the binocular view)
  int count = 0;
  double scale = 1;  // magnification of the glyphs the labels are drawn with
  TextLabel items[kMax];

  // A glyph's advance and a line's height at this scale, in pixels.
  double glyphWidth() const;
  double lineHeight() const;

  [[gnu::format(printf, 5, 6)]] void add(double x, double y, Rgb rgb, const char* fmt, ...);
  // The same, placed so that the text ends at x.
  [[gnu::format(printf, 5, 6)]] void addRight(double x, double y, Rgb rgb, const char* fmt, ...);
};

// Glyphs of a UTF-8 string (code points; a stray byte counts as one).
int glyphCount(const char* utf8);

// Moves each label from index `first` on down by a line while it overlaps
// an earlier one from `first` on (a few rounds at most), so names placed at
// nearby anchors stay readable.
void separateLabels(LabelList& l, int first);
