// Drawing of the text overlay with the GLUT 9x15 bitmap font.
//
// Usage: messages(s) last in a frame, with the viewport over the whole
// window and msg not 0. It advances the frame-rate meter once, draws the
// lines of overlayText under a 0 .. 3000 orthographic frame and restores
// both matrices, leaving the projection matrix current.
//
// Speed: drawing bitmaps one glyph at a time makes a software renderer
// flush its whole scene many times per frame. prepareOverlayFont, called
// before the first clear of a frame, copies the font's glyphs once per
// window into a texture; from then on messages draws all its text as
// textured quads in one call, pixel for pixel what the bitmaps would give.
// Until the font is prepared (or if the window is too small to capture
// it), messages falls back to char2wall.
#pragma once

#include "app/state.h"

void messages(AppState& s);
// Sets the raster position to (x, y, z) and draws buf up to its NUL with
// the GLUT bitmap font, glyph by glyph.
void char2wall(double x, double y, double z, const char* buf);

// Captures the glyphs into the current window's font texture if that has
// not been done; draws into the back buffer, so call it before a clear.
// Needs a window of at least 256 x 144 pixels; returns whether the texture
// is ready.
bool prepareOverlayFont(int xwide, int yhigh);
// Forgets the font texture, so messages draws glyph by glyph (tests).
void dropOverlayFont();
