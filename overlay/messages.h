// Drawing of the text overlay with the GLUT 9x15 bitmap font.
//
// Usage: messages(s, font, fps) last in a frame, with the viewport over the
// whole window and msg not 0, after the frame has advanced the frame-rate
// meter (speedometer) to get fps. It draws the lines of overlayText under a
// 0 .. kOverlaySpan orthographic frame and restores both matrices, leaving
// the projection matrix current.
//
// Speed: drawing bitmaps one glyph at a time makes a software renderer
// flush its whole scene many times per frame. prepareOverlayFont, called
// before the first clear of a frame, copies the font's glyphs once per
// window into a texture held in an OverlayFont the caller owns; from then on
// messages draws all its text as textured quads in one call, pixel for pixel
// what the bitmaps would give. Until the font is prepared (or if the window
// is too small to capture it), messages falls back to char2wall.
#pragma once

#include <GL/gl.h>

#include "model/state.h"

// Glyph capture: every char from kFontFirst to kFontLast.
inline constexpr int kFontFirst = 32, kFontLast = 126;

// Lit pixels of one captured glyph, relative to its cell: x0 <= x < x1, y0 <= y < y1.
struct GlyphBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty (the space) when x0 == x1
};

// The overlay's glyph texture for one window.
struct OverlayFont {
  int window = 0;                   // GLUT window whose context owns the texture; 0 none
  GLuint texture = 0;               // alpha texture of every glyph cell
  GlyphBox box[kFontLast + 1] = {}; // quads cover only the lit pixels: less for the renderer to fill
};

void messages(const AppState& s, const OverlayFont& font, float fps);
// Draws the notice line (noticeText) over the whole window, like messages.
void drawNotice(const AppState& s, const OverlayFont& font, const char* text);
// Sets the raster position to (x, y, z) and draws buf up to its NUL with
// the GLUT bitmap font, glyph by glyph.
void char2wall(double x, double y, double z, const char* buf);

// Captures the glyphs into font's texture for the current window if that
// has not been done; draws into the back buffer, so call it before a clear.
// Needs a window of at least 256 x 144 pixels; returns whether the texture
// is ready.
bool prepareOverlayFont(OverlayFont& font, int xwide, int yhigh);
// Forgets the font texture (deleting it when its window is current), so
// messages draws glyph by glyph.
void dropOverlayFont(OverlayFont& font);
