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
// before the first clear of a frame, loads the committed glyph atlas
// (overlay/glyph_atlas.h) once per window into a texture held in an
// OverlayFont the caller owns; from then on messages draws all its text as
// textured quads in one call, pixel for pixel what the bitmaps would give.
// Until the font is prepared, messages falls back to char2wall (the desktop
// only: WebGL has no bitmaps, and the browser's frame always prepares it).
#pragma once

#include <GL/gl.h>

#include "model/labels.h"

struct AppState;
#include "overlay/lecture_text.h"

// Glyphs in the texture: every char from kFontFirst to kFontLast.
inline constexpr int kFontFirst = 32, kFontLast = 126;

// Lit pixels of one glyph, relative to its cell: x0 <= x < x1, y0 <= y < y1.
struct GlyphBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty (the space) when x0 == x1
};

// The overlay's glyph texture for one window.
struct OverlayFont {
  int window = 0;                   // GLUT window whose context owns the texture; 0 none
  GLuint texture = 0;               // alpha texture of every glyph cell
  GlyphBox box[kFontLast + 1] = {}; // quads cover only the lit pixels: less for the renderer to fill
};

// With labels (model/labels.h), they are drawn with the lines in the same
// single draw call.
void messages(const AppState& s, const OverlayFont& font, float fps, const LabelList* labels = nullptr);
// Sets the raster position to (x, y, z) and draws buf up to its NUL with
// the GLUT bitmap font, glyph by glyph.
void char2wall(double x, double y, double z, const char* buf);

// Loads the glyph atlas and the extra glyphs (overlay/glyphs.h) into font's
// texture for the current window if that has not been done; returns whether
// the texture is ready (false only when no window is current). The window
// size is not needed any more.
bool prepareOverlayFont(OverlayFont& font, int xwide, int yhigh);
// Draws the lecture overlay (overlay/lecture_text.h: the lesson's caption
// bar, the help screen, the notice line) over the whole window, after the
// rest of the frame; depth testing is off for it. Leaves the projection
// matrix current, as messages does.
// `bottom`: the height of the control strip's band, which it stays above.
// `laidOut`: the frame's layout of it (lectureLayout at the overlay's text
// scale above `bottom`), used when the glyph texture draws; without it, or
// in bitmaps, it lays itself out.
void drawLecture(const AppState& s, const OverlayFont& font, int bottom = 0, const LectureLayout* laidOut = nullptr);

// Drawing in window pixels over everything the frame drew: the whole
// window's viewport, no depth test, lighting, texture or blending, an
// orthographic pixel frame, both matrices pushed. endWindowPixels restores
// it all and leaves the projection matrix current.
void beginWindowPixels(int xw, int yh);
void endWindowPixels();

// Forgets the font texture (deleting it when its window is current), so
// messages draws glyph by glyph.
void dropOverlayFont(OverlayFont& font);

// Draws labels (model/labels.h) at their window positions with the glyph
// texture, the same way as the overlay's lines; the letters nu, tau and the
// middle dot come from glyphs the texture adds to the font's. Without the
// texture it draws glyph by glyph (those three letters then stay blank).
// Call it like messages, with the viewport over the whole window; it
// leaves the projection matrix current. (The frame hands its labels to
// messages instead, which draws them with its lines.)
void drawLabels(const OverlayFont& font, const LabelList& labels, int xwide, int yhigh);

// The frame's placed text (app/frame_labels.h: the overlay's lines and
// every label, placed): first a plate in the background colour under every
// label's box (labelBox, model/label_placement.h), over whatever the frame
// drew there, then the text in one draw. Call it like messages; it leaves
// the projection matrix current.
void drawPlacedText(const AppState& s, const OverlayFont& font, const LabelList& labels);
