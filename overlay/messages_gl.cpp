// The text overlay: the GL side of overlayText, with a glyph texture so
// the whole overlay is one draw call.
#include "overlay/messages.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "overlay/overlay_text.h"

namespace {

// Every glyph is drawn at the origin of its own cell; the cell is big enough
// for any glyph of the 9x15 font.
constexpr int kFirst = kFontFirst, kLast = kFontLast;
constexpr int kCellW = 16, kCellH = 24;  // cell size in pixels
constexpr int kOriginX = 4, kOriginY = 8;  // raster origin inside the cell
constexpr int kColumns = 16;
constexpr int kAtlasW = kCellW * kColumns, kAtlasH = kCellH * 6;  // 16 x 6 cells hold 95 glyphs
constexpr double kRasterEpsilon = 1e-4;  // GL implementations round a bitmap's corner down after this nudge
constexpr int kGlyphAdvance = 9;  // every glyph of the fixed 9x15 font moves 9 pixels

void cellOrigin(int c, int& x, int& y) {
  const int i = c - kFirst;
  x = (i % kColumns) * kCellW;
  y = (i / kColumns) * kCellH;
}

// Quads of every overlay line in window pixels, one vertex array per frame.
struct QuadBatch {
  std::vector<float> xy, uv, rgb;
  void add(float x, float y, float u, float v, const float* c) {
    xy.insert(xy.end(), {x, y});
    uv.insert(uv.end(), {u, v});
    rgb.insert(rgb.end(), {c[0], c[1], c[2]});
  }
};

// Draws the lines as textured quads placed where glBitmap would put each
// glyph: the raster position of the line's start in window pixels, moved
// by the glyph advance, with the cell's origin on that position.
void drawWithTexture(const OverlayFont& font, const OverlayText& text, int xwide, int yhigh) {
  static QuadBatch q;  // reused so a frame allocates nothing once warmed up
  q.xy.clear();
  q.uv.clear();
  q.rgb.clear();
  const double k = overlayTextScale(xwide, yhigh);  // glyph pixels snap to whole window pixels, sampled nearest
  const double advance = std::round(kGlyphAdvance * k);  // every glyph moves the same whole number of pixels
  for (int i = 0; i < text.count; ++i) {
    const OverlayLine& l = text.lines[i];
    const double rx = l.x / kOverlaySpan * xwide, ry = l.y / kOverlaySpan * yhigh;  // raster position
    double pen = rx;
    for (const char* p = l.text; *p != '\0'; ++p, pen += advance) {
      const int c = static_cast<unsigned char>(*p);
      if (c < kFirst || c > kLast) continue;
      const GlyphBox& b = font.box[c];
      if (b.x0 == b.x1) continue;
      int cx, cy;
      cellOrigin(c, cx, cy);
      // Cell corner in the window, then the glyph's lit box within the cell.
      const double wx = std::floor(pen + kRasterEpsilon - kOriginX * k);
      const double wy = std::floor(ry + kRasterEpsilon - kOriginY * k);
      const float x0 = float(wx + std::round(b.x0 * k)), x1 = float(wx + std::round(b.x1 * k));
      const float y0 = float(wy + std::round(b.y0 * k)), y1 = float(wy + std::round(b.y1 * k));
      const float u0 = float(cx + b.x0) / kAtlasW, u1 = float(cx + b.x1) / kAtlasW;
      const float v0 = float(cy + b.y0) / kAtlasH, v1 = float(cy + b.y1) / kAtlasH;
      q.add(x0, y0, u0, v0, l.rgb);
      q.add(x1, y0, u1, v0, l.rgb);
      q.add(x1, y1, u1, v1, l.rgb);
      q.add(x0, y1, u0, v1, l.rgb);
    }
  }
  if (q.xy.empty()) return;

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, xwide, 0, yhigh, -1, 1);  // z 0 lands at depth 0.5, as the bitmaps' raster position does
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.5f);  // a glyph pixel is lit or not, as in a bitmap
  glDisable(GL_BLEND);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, q.xy.data());
  glTexCoordPointer(2, GL_FLOAT, 0, q.uv.data());
  glColorPointer(3, GL_FLOAT, 0, q.rgb.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(q.xy.size() / 2));
  glPopClientAttrib();
  glPopAttrib();
  glPopMatrix();
}

}  // namespace

bool prepareOverlayFont(OverlayFont& font, int xwide, int yhigh) {
  const int window = glutGetWindow();
  if (window == 0) return false;
  if (font.window == window) return true;
  if (xwide < kAtlasW || yhigh < kAtlasH) return false;  // the capture needs that much back buffer
  GLint offscreen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &offscreen);
  if (offscreen != 0) return false;  // the capture reads the window's back buffer, not a framebuffer object

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glViewport(0, 0, xwide, yhigh);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, xwide, 0, yhigh, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  for (int c = kFirst; c <= kLast; ++c) {
    int cx, cy;
    cellOrigin(c, cx, cy);
    glRasterPos2f(cx + kOriginX + 0.25f, cy + kOriginY + 0.25f);  // safely inside the origin pixel
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, c);
  }
  std::vector<unsigned char> lum(kAtlasW * kAtlasH);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kAtlasW, kAtlasH, GL_RED, GL_UNSIGNED_BYTE, lum.data());
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();

  for (int c = kFirst; c <= kLast; ++c) {
    int cx, cy;
    cellOrigin(c, cx, cy);
    GlyphBox b{kCellW, kCellH, 0, 0};
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        if (lum[(cy + y) * kAtlasW + cx + x] > 127) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x + 1);
          b.y1 = std::max(b.y1, y + 1);
        }
    font.box[c] = b.x1 > b.x0 ? b : GlyphBox{};
  }
  GLint oldTexture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
  glGenTextures(1, &font.texture);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kAtlasW, kAtlasH, 0, GL_ALPHA, GL_UNSIGNED_BYTE, lum.data());
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
  font.window = window;
  return true;
}

void dropOverlayFont(OverlayFont& font) {
  if (font.texture != 0 && font.window == glutGetWindow()) glDeleteTextures(1, &font.texture);
  font = OverlayFont{};
}

void char2wall(double x, double y, double z, const char* buf) {
  glRasterPos3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  for (const char* c = buf; *c != '\0'; ++c) glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(*c));
}

namespace {

// The lines with the glyph texture when the font is ready, else glyph by glyph.
void drawLines(const AppState& s, const OverlayFont& font, const OverlayText& text) {
  if (font.window != 0 && font.window == glutGetWindow()) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawWithTexture(font, text, s.input.xwide, s.input.yhigh);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    return;
  }

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, kOverlaySpan, 0, kOverlaySpan);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (int i = 0; i < text.count; ++i) {
    const OverlayLine& l = text.lines[i];
    glColor3fv(l.rgb);
    char2wall(l.x, l.y, 0, l.text);
  }
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
}

}  // namespace

void messages(const AppState& s, const OverlayFont& font, float fps) {
  static OverlayText text;  // 6 kB, refilled every frame
  overlayText(s.flags.msg, s.flags.mode, s.view, fps, text, paletteMode(s.flags));
  drawLines(s, font, text);
}

void drawNotice(const AppState& s, const OverlayFont& font, const char* text) {
  static OverlayText line;
  noticeText(text, s.flags.mode, paletteMode(s.flags), line);
  glViewport(0, 0, s.input.xwide, s.input.yhigh);
  drawLines(s, font, line);
}
