// The control strip's drawing (the layout and the state each control shows
// are GL-free, overlay/control_strip.h).
//
// Usage: last in a frame, drawControlStrip(s, font, stripLayout(stripView(s)), true);
// tooltips false for figures. Leaves the projection matrix current.
#pragma once

#include "overlay/control_strip.h"
#include "overlay/messages.h"

#include <vector>

// Draws the band, the controls as the state has them and, when tooltips is
// true and the mouse (not a finger) rests on a control with no button held,
// its tooltip above it.
void drawControlStrip(const AppState& s, const OverlayFont& font, const StripLayout& lay, bool tooltips);

// What the strip and the welcome card are drawn as: quads of one colour
// each, in window pixels, and text over them, drawn in one call each;
// reset before a frame's quads go in (the vectors keep their room).
struct PlateBatch {
  std::vector<float> xy, rgb;
  LabelList text;
  void reset(double textScale);
  void draw(int xw, int yh, const OverlayFont& font) const;
};
void addQuad(std::vector<float>& xy, std::vector<float>& rgb, const PixelBox& b, const Rgb& c);
