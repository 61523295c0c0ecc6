// Drawing of the control strip (overlay/control_strip.h): the band, each
// control's face in its state, its text with the overlay's glyph texture,
// the slider's fill, and the tooltip of the control under a mouse.
#include "overlay/control_strip_gl.h"

#include "model/flags.h"
#include "model/slide.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <vector>

void addQuad(std::vector<float>& xy, std::vector<float>& rgb, const PixelBox& b, const Rgb& c) {
  const float x0 = float(b.x0), y0 = float(b.y0), x1 = float(b.x1), y1 = float(b.y1);
  xy.insert(xy.end(), {x0, y0, x1, y0, x1, y1, x0, y1});
  for (int i = 0; i < 4; ++i) rgb.insert(rgb.end(), {c.r, c.g, c.b});  // every vertex its colour
}

void PlateBatch::reset(double textScale) {
  xy.clear();
  rgb.clear();
  text.count = 0;
  text.scale = textScale;
}

void PlateBatch::draw(int xw, int yh, const OverlayFont& font) const {
  beginWindowPixels(xw, yh);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, xy.data());
  glColorPointer(3, GL_FLOAT, 0, rgb.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(xy.size() / 2));  // WebGL has no glRect
  glPopClientAttrib();
  drawLabels(font, text, xw, yh);
  endWindowPixels();
}

namespace {

// The text centred in a box.
void addCentred(LabelList& l, const PixelBox& b, const Rgb& c, const std::string& text) {
  const double k = l.scale;
  const double w = glyphCount(text.c_str()) * kLabelGlyphWidth * k;
  const double x = std::max(b.x0 + 1, std::floor((b.x0 + b.x1 - w) / 2));
  const double y = std::floor((b.y0 + b.y1 - kLabelGlyphHeight * k) / 2 + kLabelGlyphDescent * k);
  l.add(x, y, c, "%s", text.c_str());
}

}  // namespace

void drawControlStrip(const AppState& s, const OverlayFont& font, const StripLayout& lay, bool tooltips) {
  const int xw = s.input.xwide, yh = s.input.yhigh;
  if (xw <= 0 || yh <= 0 || lay.controls.empty()) return;
  const StripColours col = stripColours(paletteMode(s.flags));
  static PlateBatch batch;  // reused from frame to frame
  batch.reset(lay.textScale);
  auto& [xy, rgb, text] = batch;
  if (lay.band > 0) addQuad(xy, rgb, {0, 0, double(xw), lay.band}, col.band);
  const double inset = std::max(1.0, std::round(lay.textScale));
  for (const PlacedControl& c : lay.controls) {
    const ControlState state = controlState(s, *c.row);
    if (c.row->kind != ControlKind::Text) addQuad(xy, rgb, c.box, state == ControlState::On ? col.on : col.face);
    if (c.row->kind == ControlKind::Slider) {  // the fill up to t, a line's width high along the bottom
      const double t = std::clamp(s.frame.t / kSlideEnd, 0.0, 1.0);
      addQuad(xy, rgb, {c.box.x0, c.box.y0, c.box.x0 + t * (c.box.x1 - c.box.x0), c.box.y0 + 3 * inset}, col.on);
    }
    addCentred(text, c.box, state == ControlState::Disabled ? col.dim : col.text, controlText(s, *c.row));
  }
  // The tooltip of the control under the mouse (a finger has no hover).
  if (tooltips && !s.input.touchInput && s.input.PAW == 0) {
    const int i = controlAt(lay, s.input.XX + 0.5, yh - s.input.YY - 0.5);
    if (i >= 0) {
      const PlacedControl& c = lay.controls[static_cast<std::size_t>(i)];
      const std::string tip = controlTip(*c.row);
      const PixelBox b = tipBox(c.box, glyphCount(tip.c_str()), lay.textScale, xw, yh);
      addQuad(xy, rgb, b, col.text);
      addCentred(text, b, col.band, tip);
    }
  }

  batch.draw(xw, yh, font);
}
