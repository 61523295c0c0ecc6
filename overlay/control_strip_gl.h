// The control strip's drawing (the layout and the state each control shows
// are GL-free, overlay/control_strip.h).
//
// Usage: last in a frame, drawControlStrip(s, font, stripLayout(stripView(s)), true);
// tooltips false for figures. Leaves the projection matrix current.
#pragma once

#include "overlay/control_strip.h"
#include "overlay/messages.h"

// Draws the band, the controls as the state has them and, when tooltips is
// true and the mouse (not a finger) rests on a control with no button held,
// its tooltip above it.
void drawControlStrip(const AppState& s, const OverlayFont& font, const StripLayout& lay, bool tooltips);
