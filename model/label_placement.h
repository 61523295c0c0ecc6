// Placement of a frame's text: every line of the overlay, every name, tick
// number and readout in one list, placed so that no two text boxes
// intersect and every box lies inside the window. GL-free.
//
// A label's box is its glyph cells: glyphCount x glyphWidth wide and one
// lineHeight high, from its descent under the baseline up. Labels are
// placed in the order of their roles (model/labels.h), in list order
// within a role: Menu lines and ticks stay where they are or are left out,
// and so do extras (the credits), once moved into the window if they stand
// partly outside it; names, readouts (a readout's group as one) and the
// rate move to the nearest free place within a few lines and glyphs of
// their anchor (the rate a dozen lines and 80 glyphs; all first into the
// window), or are left out. The boxes in `reserved` (the lesson's caption bar, the notice)
// are kept free too. The drawing puts a plate in the background colour
// under every box, so text reads against the plate whatever it crosses;
// readableText gives every label a colour that reads on it.
//
// Usage, once per frame after the labels are collected:
//   stackColumn(list, LabelRole::Menu, top, bottom);   // the overlay's rows one line apart
//   placeLabels(list, xwide, yhigh, reservedBoxes);     // moves, drops, compacts
//   readableText(list, paletteMode(s.flags));
#pragma once

#include "model/labels.h"

#include <span>

// A rectangle in window pixels, origin bottom left: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  double x0, y0, x1, y1;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// True when the two boxes share some area (touching edges do not).
bool boxesIntersect(const PixelBox& a, const PixelBox& b);
// True when a lies inside the window's 0 .. xwide x 0 .. yhigh.
bool boxInside(const PixelBox& a, int xwide, int yhigh);

// The box of a label drawn at the list's scale.
PixelBox labelBox(const LabelList& l, const TextLabel& t);

// Puts the labels of `role`, taken from the highest to the lowest, at least
// a line apart: each moves down to a line under the one above it where it
// would overlap it; then, where the last ones would fall under `bottom`, the
// column is pushed up again, no higher than `top` lets the first one be.
// The order of the lines never changes.
void stackColumn(LabelList& l, LabelRole role, double top, double bottom);

// Places every label as the header describes and removes the ones left
// out; the labels kept stay in their list order.
void placeLabels(LabelList& l, int xwide, int yhigh, std::span<const PixelBox> reserved = {});

// The contrast every label keeps against its plate (the background): the
// WCAG 2 figure for body text.
inline constexpr double kTextContrast = 4.5;
// Gives every label the nearest colour of its hue that reaches
// kTextContrast (or the palette's own higher minimum) against the
// background of the mode.
void readableText(LabelList& l, PaletteMode mode);
