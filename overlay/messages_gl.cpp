// The text overlay: the GL side of overlayText, with a glyph texture so
// the whole overlay is one draw call.
#include "overlay/messages.h"

#include "model/exercise.h"
#include "model/flags.h"
#include "model/label_placement.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "overlay/glyph_atlas.h"
#include "overlay/glyphs.h"
#include "overlay/lecture_text.h"
#include "overlay/overlay_text.h"
#include "overlay/teaching_text.h"

namespace {

// Every glyph is drawn at the origin of its own cell; the cell is big enough
// for any glyph of the 9x15 font.
constexpr int kFirst = kFontFirst, kLast = kFontLast;
constexpr int kCellW = kGlyphCellW, kCellH = kGlyphCellH;  // cell size in pixels
constexpr int kOriginX = kGlyphOriginX, kOriginY = kGlyphOriginY;  // raster origin inside the cell
constexpr int kColumns = 16;
constexpr int kAtlasW = kCellW * kColumns, kAtlasH = kCellH * 7;  // 16 x 7 cells: 95 glyphs and the extras
static_assert(kFirst == kGlyphFirst && kLast == kGlyphLast, "the texture holds the atlas's glyphs");
constexpr double kRasterEpsilon = 1e-4;  // GL implementations round a bitmap's corner down after this nudge
constexpr int kGlyphAdvance = 9;  // every glyph of the fixed 9x15 font moves 9 pixels

// The extra glyphs (overlay/glyphs.h) take the cells after the font's.
bool isExtraGlyph(int c) { return c >= kExtraGlyphFirst && c < kExtraGlyphFirst + kExtraGlyphCount; }

void cellOrigin(int c, int& x, int& y) {
  const int i = isExtraGlyph(c) ? kLast - kFirst + 1 + c - kExtraGlyphFirst : c - kFirst;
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
// by the glyph advance, with the cell's origin on that position. k > 1
// enlarges every glyph (overlayTextScale); its pixels snap to whole window
// pixels and are sampled nearest.
void drawWithTexture(const OverlayFont& font, const OverlayLine* lines, int count, int xwide, int yhigh,
                     double k = 1) {
  static QuadBatch q;  // reused so a frame allocates nothing once warmed up
  q.xy.clear();
  q.uv.clear();
  q.rgb.clear();
  for (int i = 0; i < count; ++i) {
    const OverlayLine& l = lines[i];
    const double rx = l.x / kOverlaySpan * xwide, ry = l.y / kOverlaySpan * yhigh;  // raster position
    double pen = rx;
    const double advance = std::round(kGlyphAdvance * k);  // every glyph moves the same whole number of pixels
    for (const char* p = l.text; *p != '\0'; ++p, pen += advance) {
      const int c = static_cast<unsigned char>(*p);
      if ((c < kFirst || c > kLast) && !isExtraGlyph(c)) continue;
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
  // The alpha function is kept by hand: a push of the colour-buffer state
  // would also read back the blend function and the clear colour, and in
  // WebGL each such read waits for the GPU process.
  GLint alphaFunc = GL_ALWAYS;
  GLfloat alphaRef = 0;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
  glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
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
  glAlphaFunc(static_cast<GLenum>(alphaFunc), alphaRef);
  glPopAttrib();
  glPopMatrix();
}

// Lights the extra glyphs in their cells of lum, where glBitmap would put
// them: the raster origin at the cell's origin, kExtraGlyphDescent rows
// below the baseline.
void placeExtraGlyphs(std::vector<unsigned char>& lum) {
  for (int g = 0; g < kExtraGlyphCount; ++g) {
    int cx, cy;
    cellOrigin(kExtraGlyphFirst + g, cx, cy);
    for (int r = 0; r < kExtraGlyphRows; ++r) {  // r counts from the bottom row
      const char* row = kExtraGlyphBitmaps[g][kExtraGlyphRows - 1 - r];
      const int y = cy + kOriginY - kExtraGlyphDescent + r;
      for (int x = 0; x < kExtraGlyphCols; ++x)
        if (row[x] == 'X') lum[y * kAtlasW + cx + kOriginX + x] = 255;
    }
  }
}

}  // namespace

bool prepareOverlayFont(OverlayFont& font, int, int) {
  const int window = glutGetWindow();
  if (window == 0) return false;
  if (font.window == window) return true;

  std::vector<unsigned char> lum(kAtlasW * kAtlasH);  // the committed glyph rows, one byte per pixel
  for (int c = kFirst; c <= kLast; ++c) {
    int cx, cy;
    cellOrigin(c, cx, cy);
    const std::uint16_t* rows = glyphRows(c);
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        if ((rows[y] >> x) & 1u) lum[(cy + y) * kAtlasW + cx + x] = 255;
  }
  placeExtraGlyphs(lum);

  for (int c = kExtraGlyphFirst; c <= kLast; ++c) {
    if (c < kFirst && !isExtraGlyph(c)) continue;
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);  // WebGL 1 samples a 256 x 168 texture only with clamped edges
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint oldAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // White with the glyphs in alpha: GL_MODULATE then gives each line its
  // colour, in OpenGL and in WebGL's emulation (which modulates all four
  // channels, so an alpha-only texture would draw black).
  std::vector<unsigned char> texels(2 * lum.size(), 255);
  for (size_t i = 0; i < lum.size(); ++i) texels[2 * i + 1] = lum[i];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kAtlasW, kAtlasH, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
               texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
  font.window = window;
  return true;
}

void dropOverlayFont(OverlayFont& font) {
  if (font.texture != 0 && font.window == glutGetWindow()) glDeleteTextures(1, &font.texture);
  font = OverlayFont{};
}

void char2wall(double x, double y, double z, const char* buf) {
#ifndef __EMSCRIPTEN__  // WebGL has no raster position and no bitmaps; the browser's frames use the texture
  glRasterPos3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (const char* c = buf; *c != '\0'; ++c) {
    const int code = static_cast<unsigned char>(*c);
    if (!isExtraGlyph(code)) {
      glutBitmapCharacter(GLUT_BITMAP_9_BY_15, static_cast<unsigned char>(code));
      continue;
    }
    // ν, τ and the middle dot, which the GLUT font lacks: their rows as a
    // bitmap, bottom row first, as placeExtraGlyphs puts them in the texture.
    GLubyte bits[kExtraGlyphRows * 2] = {};
    for (int r = 0; r < kExtraGlyphRows; ++r) {
      const char* row = kExtraGlyphBitmaps[code - kExtraGlyphFirst][kExtraGlyphRows - 1 - r];
      for (int col = 0; col < kExtraGlyphCols; ++col)
        if (row[col] == 'X') bits[2 * r + col / 8] |= static_cast<GLubyte>(0x80u >> (col % 8));
    }
    glBitmap(kExtraGlyphCols, kExtraGlyphRows, 0, kExtraGlyphDescent, kExtraGlyphCols, 0, bits);
  }
  glPopClientAttrib();
#else
  (void)x, (void)y, (void)z, (void)buf;
#endif
}

namespace {

// Draws overlay lines with the glyph texture, magnified k times, when the
// current window has one, else glyph by glyph at the bitmap font's size;
// leaves the projection matrix current.
void drawLines(const OverlayFont& font, const OverlayLine* lines, int count, int xwide, int yhigh, double k) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  if (font.window != 0 && font.window == glutGetWindow()) {
    drawWithTexture(font, lines, count, xwide, yhigh, k);
  } else {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, kOverlaySpan, 0, kOverlaySpan);
    for (int i = 0; i < count; ++i) {
      glColor3fv(lines[i].rgb);
      char2wall(lines[i].x, lines[i].y, 0, lines[i].text);
    }
    glPopMatrix();
  }
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
}

// Appends labels as overlay lines: positions back in overlay units (the
// drawing maps them to the same pixels again), text in glyph codes.
void appendLabelLines(const LabelList& labels, int xwide, int yhigh, std::vector<OverlayLine>& out) {
  for (int i = 0; i < labels.count; ++i) {
    const TextLabel& t = labels.items[i];
    OverlayLine& l = out.emplace_back();
    l.x = t.x / xwide * kOverlaySpan;
    l.y = t.y / yhigh * kOverlaySpan;
    l.rgb[0] = t.rgb.r;
    l.rgb[1] = t.rgb.g;
    l.rgb[2] = t.rgb.b;
    toGlyphCodes(t.text, l.text, sizeof l.text);
  }
}

}  // namespace

void messages(const AppState& s, const OverlayFont& font, float fps, const LabelList* labels) {
  static OverlayText text;  // 6 kB, refilled every frame
  overlayText(menuLevel(s.flags, s.input.xwide, s.input.yhigh, s.input.pixelRatio), s.flags.mode, s.view, fps, text, paletteMode(s.flags),
              theoremRow(s.flags.theorem));
  markLegend(s.flags, text);  // switched-off curves dimmed
  const int xwide = s.input.xwide, yhigh = s.input.yhigh;
  const double k = overlayTextScale(xwide, yhigh, s.input.pixelRatio);  // the frame's labels are laid out for the same size
  static std::vector<OverlayLine> all;  // the lines and the labels in one draw, in glyph codes; reused
  all.assign(text.lines, text.lines + text.count);
  for (OverlayLine& l : all) {  // a legend line may name τ or ·
    char utf8[sizeof l.text];
    std::memcpy(utf8, l.text, sizeof utf8);
    toGlyphCodes(utf8, l.text, sizeof l.text);
  }
  if (labels != nullptr && labels->count > 0 && xwide > 0 && yhigh > 0) appendLabelLines(*labels, xwide, yhigh, all);
  drawLines(font, all.data(), static_cast<int>(all.size()), xwide, yhigh, k);
}

void drawLabels(const OverlayFont& font, const LabelList& labels, int xwide, int yhigh) {
  if (labels.count == 0 || xwide <= 0 || yhigh <= 0) return;
  static std::vector<OverlayLine> lines;  // reused: no allocation once warmed up
  lines.clear();
  appendLabelLines(labels, xwide, yhigh, lines);
  drawLines(font, lines.data(), static_cast<int>(lines.size()), xwide, yhigh, labels.scale);
}

// Drawing in window pixels over everything the frame drew: the whole
// window's viewport, no depth test (and no depth written), lighting,
// texture or blending, an orthographic pixel frame; both matrices pushed.
// endWindowPixels restores it all and leaves the projection matrix current.
// (Blending is switched off, not changed: the enable bits hold it.)
void beginWindowPixels(int xw, int yh) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT);
  glViewport(0, 0, xw, yh);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, xw, 0, yh, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void endWindowPixels() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}


void drawPlacedText(const AppState& s, const OverlayFont& font, const LabelList& labels) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (labels.count == 0 || xw <= 0 || yh <= 0) return;
  static std::vector<float> corners;  // four corners per plate; reused
  corners.clear();
  for (int i = 0; i < labels.count; ++i) {
    const PixelBox b = labelBox(labels, labels.items[i]);
    const float x0 = float(b.x0), y0 = float(b.y0), x1 = float(b.x1), y1 = float(b.y1);
    corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
  }
  const Rgb bg = backgroundColour(paletteMode(s.flags));
  beginWindowPixels(xw, yh);
  glColor3f(bg.r, bg.g, bg.b);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 2));  // WebGL has no glRect
  glPopClientAttrib();
  drawLabels(font, labels, xw, yh);  // still without the depth test: text stays over its plate
  endWindowPixels();
}

void drawLecture(const AppState& s, const OverlayFont& font, int bottom, const LectureLayout* laidOut) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  const bool textured = font.window != 0 && font.window == glutGetWindow();
  const double k = textured ? overlayTextScale(xw, yh, s.input.pixelRatio) : 1;  // bitmaps have one size
  // The frame's layout is made at the textured scale; the bitmaps lay their own out.
  const bool own = !laidOut || !textured;
  const LectureLayout mine = own ? lectureLayout(s.lecture, exerciseLines(s), xw, yh, k, bottom, deviceOf(s.input)) : LectureLayout{};
  const LectureLayout& lay = own ? mine : *laidOut;
  if (lay.panels.empty()) return;
  beginWindowPixels(xw, yh);
  static std::vector<OverlayLine> lines;  // reused from frame to frame
  for (const TextPanel& p : lay.panels) {
    glColor3fv(p.box.rgb);
    const float x0 = static_cast<float>(p.box.x), y0 = static_cast<float>(p.box.y);
    const float x1 = x0 + static_cast<float>(p.box.w), y1 = y0 + static_cast<float>(p.box.h);
    const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};  // what glRect draws; WebGL has no glRect
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (!textured) {  // glyph by glyph; the projection is in pixels already
      for (const PixelLine& l : p.lines) {
        char codes[sizeof(OverlayLine::text)];
        toGlyphCodes(l.text.c_str(), codes, sizeof codes);  // the middle dot of F^·G^
        glColor3fv(l.rgb);
        char2wall(l.x, l.y, 0, codes);
      }
      continue;
    }
    lines.resize(p.lines.size());
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
      const PixelLine& from = p.lines[i];
      OverlayLine& to = lines[i];
      // Half a pixel in: the texture path floors the position back to the pixel.
      to.x = (from.x + 0.5) * kOverlaySpan / xw;
      to.y = (from.y + 0.5) * kOverlaySpan / yh;
      std::copy(from.rgb, from.rgb + 3, to.rgb);
      toGlyphCodes(from.text.c_str(), to.text, sizeof to.text);
    }
    drawWithTexture(font, lines.data(), static_cast<int>(lines.size()), xw, yh, k);
    glMatrixMode(GL_MODELVIEW);
  }
  endWindowPixels();
}
