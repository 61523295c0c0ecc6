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
// the separation of labels then use the larger glyphs. Set role (and start
// a group with beginGroup) before adding: the frame's placement
// (model/label_placement.h) keeps, moves or leaves out each label by its
// role, and moves the labels of one group together.
#pragma once

#include "model/palette.h"

// The overlay's font at its own size: every glyph advances 9 pixels; a line is 15 high.
inline constexpr int kLabelGlyphWidth = 9;
inline constexpr int kLabelGlyphHeight = 15;
inline constexpr int kLabelGlyphDescent = 4;  // lowest pixel of a glyph under its origin

// What a label is to the placement, in the order it is placed (an earlier
// role keeps its place against a later one).
enum class LabelRole {
  Menu,     // a line of the overlay's column of keys and switches: stays in its row or is left out
  Readout,  // the slide's numbers beside the convolution panel: moves, as a group, to a free place
  Name,     // the name of an axis or a curve: moves to a free place near its anchor
  Tick,     // a number at an axis tick, the centre marker: stays where it is or is left out
  Extra,    // the credits: into the window, then stay or are left out
  Rate,     // the frame rate: moves to a free place near its own, last of all
};

struct TextLabel {
  double x, y;     // window pixels, origin bottom left: the first glyph's origin
  Rgb rgb;   // colour
  char text[96];   // UTF-8, NUL-terminated; cut to fit
  LabelRole role = LabelRole::Name;
  int group = 0;   // labels of one group (non-zero) move together
};

struct LabelList {
  static constexpr int kMax = 224;  // the overlay's lines, names, readout and the numbers of six axes (twice in the binocular view)
  int count = 0;
  double scale = 1;  // magnification of the glyphs the labels are drawn with
  LabelRole role = LabelRole::Name;  // given to the labels added from now on
  int group = 0;                     // likewise; 0: none
  int groups = 0;                    // groups begun so far
  TextLabel items[kMax];

  // Labels added from now on, until endGroup, move together.
  void beginGroup() { group = ++groups; }
  void endGroup() { group = 0; }

  // A glyph's advance and a line's height at this scale, in pixels.
  double glyphWidth() const;
  double lineHeight() const;

  [[gnu::format(printf, 5, 6)]] void add(double x, double y, Rgb rgb, const char* fmt, ...);
  // The same, placed so that the text ends at x.
  [[gnu::format(printf, 5, 6)]] void addRight(double x, double y, Rgb rgb, const char* fmt, ...);
};

// Gives the labels added while it lives a role, then gives the list its
// role back: `LabelRoleScope ticks(out, LabelRole::Tick);`.
class LabelRoleScope {
 public:
  LabelRoleScope(LabelList& l, LabelRole r) : list_(l), old_(l.role) { l.role = r; }
  ~LabelRoleScope() { list_.role = old_; }
  LabelRoleScope(const LabelRoleScope&) = delete;
  LabelRoleScope& operator=(const LabelRoleScope&) = delete;

 private:
  LabelList& list_;
  LabelRole old_;
};

// Glyphs of a UTF-8 string (code points; a stray byte counts as one).
int glyphCount(const char* utf8);

// Moves each label from index `first` on down by a line while it overlaps
// an earlier one from `first` on (a few rounds at most), so names placed at
// nearby anchors stay readable.
void separateLabels(LabelList& l, int first);
